#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/CheckKeySight.h"
#include "engine/PressLimit.h"
#include "engine/PressSchedule.h"
#include "engine/Rhythm.h"
#include "engine/RunDisplay.h"
#include "engine/RunSettings.h"
#include "engine/RunSystem.h"
#include "engine/RunTrigger.h"
#include "engine/WindowGate.h"
#include "ports/RunState.h"
#include "ports/TimerQueue.h"
#include "settings/Profiles.h"
#include "settings/RunPair.h"

// One run: watches its check key and, while the run is on, presses and releases its punch key
// with the modifiers, one half of a punch per punch-timer tick, on timers of the runs' queue.
// How a run starts and stops and whether it may punch now are policies it asks; it acts on
// their answers in one place. What it shows goes to its display; it asks nothing of a window.
class PunchEngine {
 public:
  PunchEngine(const RunPorts& ports, RunDisplay& display);
  PunchEngine(const PunchEngine&) = delete;
  PunchEngine& operator=(const PunchEngine&) = delete;

  // What the next run is made of (a run that is on keeps its own record to its end): the pair,
  // the scan interval, and the profiles it may play in their programs.
  void use(const RunPair& pair, std::uint32_t scanInterval,
           const std::vector<Profile>& profiles = {});
  // Whether a start or a stop beeps: at once, during a run too.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // The check key is watched (view mode), or ignored (edit mode).
  void watch(bool on);

  // One scan tick: the check key, seen down or up, may start or stop a run.
  void tmrKeyScanTimer();
  // The system's key events say a key or button went down or up: where the check key is seen
  // from key events and this is the check key, as a scan tick that sees it so.
  void CheckKeyMoved(std::uint16_t key, bool down);
  // The keyboard left the windows the check key is seen in: a check key down counts as
  // released, however it is seen (a hold ends; the next press is a fresh one).
  void CheckKeyLetGo();
  // One punch tick, every half cycle on the run's grid: what the schedule has due by now is
  // done.
  void tmrPuncherTimer();
  // The step timer: a press or release due between two punch ticks.
  void tmrStepTimer();
  // Stops a run, if one is on, without a beep: the program is going away and must not leave
  // the punch key or a modifier held in the system.
  void EndRunAtExit();
  // The program is about to be stopped for a while (job control): what a run holds is
  // released and the run stays on; it goes on on its grid.
  void LetGoForAPause();

  // Whether the check key is read as a mouse button (with the buttons on, a button's code).
  bool CheckKeyIsButton() const;
  // Whether the check key is seen from the system's key events, not by the scan.
  bool SeesCheckKeyFromEvents() const;
  // Whether a run that is on sends this key (its punch key, or a modifier it holds).
  bool Sends(std::uint16_t key) const;

  // A run switched from outside (a command), as a press of the check key switches it: on or
  // off with the beep and the texts; a run already so stays as it is, without a beep.
  void Switch(bool on);
  RunState State() const;
  // The name of the profile the run that is on punches with; empty without one.
  std::string ProfileInForce() const;

  // The run's timers, to look at: the scan of the check key, and the punch ticks, whose
  // interval is half the punch interval.
  const Timer& tmrKeyScan() const { return tmrKeyScan_; }
  const Timer& tmrPuncher() const { return tmrPuncher_; }

  // The keys of the pair in use: the next run's, and the one that is on unless a profile
  // names its own punch key.
  std::int32_t CheckKeyCode() const { return pair_.checkKey; }
  std::int32_t PunchKeyCode() const { return pair_.punchKey; }
  bool CheckKeyLatched = false;
  bool PunchKeyDown = false;

 private:
  bool Running() const { return tmrPuncher_.enabled(); }
  // The settings in force: the run's while one is on, else those the next run would take.
  RunSettings InForce() const;
  const RunTrigger& TriggerFor(const RunSettings& settings) const;
  const CheckKeySight& SightFor(const RunSettings& settings) const;
  // How the check key is seen now: the run's way while one is on.
  const CheckKeySight& Sight() const;
  // The scan timer on where the check key is watched and the sight needs it.
  void UpdateScan();
  bool CheckKeyDown();
  void SeeCheckKey(bool down);
  // Asks the run's window gate and carries out its answer.
  GateAnswer FollowGate();
  // Does what the schedule has due at `now` (grid time), then times the next step where it
  // comes before the next punch tick.
  void Advance(std::int64_t now);
  void TimeNextStep(std::int64_t now);
  // The grid time of punch tick `tick`; the run's start lies one tick before tick 0.
  std::int64_t TickTime(std::int64_t tick) const;
  // The punch timer (re)armed: its next tick's due time follows.
  void PunchTimerArmed();
  // The program was held up while `missed` punch ticks passed: what the run holds is let go,
  // and its presses go on from the first on its grid from now; none it missed comes late.
  void CatchUp(std::int64_t missed);
  void Beep();
  void StartRun();
  // What a run that is on shows now.
  RunShown ShownWhileOn() const;
  // The run's trigger, sight, gate, rhythm and length, from its record; its schedule starts
  // anew.
  void PickPolicies();
  // With per-program settings, the window in front when a run starts decides its profile;
  // where none is (this program's own or the shell's in front), the run waits and the first
  // window to come to the front decides. True once decided; the record is then final.
  bool SettleProfile();
  // Keys are released unless nothing can be held (a run waiting for its window, or one whose
  // last press has just been released).
  void StopRun(bool releaseKeys = true);
  // A press has been released: a run of that many presses ends here (true).
  bool EndIfLongEnough();
  void PressSequence();
  void ReleaseSequence();
  void SendModifiers(bool up);
  void SendPunch(bool up);
  void SendKey(std::uint8_t code, bool up);

  RunPorts ports_;
  RunDisplay& display_;
  QueuedTimer tmrKeyScan_;
  QueuedTimer tmrPuncher_;
  // Times a press or release that falls between two punch ticks: started for it, it fires
  // once unless stopped.
  QueuedTimer stepTimer_;
  // What the next run is made of.
  RunPair pair_;
  std::vector<Profile> profiles_;
  bool quiet_ = false;
  bool watching_ = false;
  // The policies there are; a run picks its own from them when it starts.
  ToggleTrigger toggle_;
  HoldTrigger hold_;
  PolledSight polled_;
  EventSight events_;
  OpenGate openGate_;
  LockedWindowGate lockedGate_;
  EvenRhythm even_;
  std::optional<JitteredRhythm> jittered_;
  // What the run that is on uses, as it was when it started, and the policies picked then.
  RunSettings run_;
  const RunTrigger* trigger_ = &toggle_;
  const CheckKeySight* sight_ = &polled_;
  WindowGate* gate_ = &openGate_;
  PressSchedule schedule_;
  PressLimit pressLimit_;
  std::int64_t stepDue_ = 0;      // grid time the step timer was started for
  std::int64_t nextTickDue_ = 0;  // when the next punch tick is due, on the queue's clock
  // The run waited for its window: the grid begins again at the next punch tick that may
  // punch, which presses at once, as the halves always have.
  bool regrid_ = false;
  bool waiting_ = false;
  bool choosingProfile_ = false;
  std::int64_t ticks_ = 0;     // punch ticks of the run so far
  std::uint32_t presses_ = 0;  // presses of the run so far
};
