#pragma once

#include <cstdint>

#include "engine/PunchView.h"
#include "platform/Beeper.h"
#include "platform/FrontWindow.h"
#include "platform/Keyboard.h"
#include "platform/ScanCodes.h"
#include "platform/TimerResolution.h"
#include "settings/Options.h"

inline constexpr const char* PausedCaption = "Keyhammer [休止中]";
inline constexpr const char* PausedStatus = "休止中";
inline constexpr const char* RunningCaption = "Keyhammer [連打中]";
inline constexpr const char* RunningStatus = "連打中";
// A run locked to its window while another window is in front.
inline constexpr const char* WaitingStatus = "待機中";

// What the engine reaches of the system.
struct EngineServices {
  Keyboard& keyboard;
  Beeper& beeper;
  TimerResolution& resolution;
  ScanCodes& scanCodes;
  FrontWindow& frontWindow;
};

// Watches the check key and, while a run is on, presses and releases the punch key with the
// ticked modifiers, one half of a punch per punch-timer tick.
class PunchEngine {
 public:
  PunchEngine(PunchView& view, const EngineServices& system);

  // One scan tick: a fresh press of the check key starts or stops a run; in hold mode a run
  // lasts while the check key is seen down.
  void tmrKeyScanTimer();
  // One punch tick: presses when the punch key is up, releases when it is down.
  void tmrPuncherTimer();
  // Stops a run, if one is on, without a beep: the program is going away and must not leave
  // the punch key or a modifier held in the system.
  void EndRunAtExit();

  std::int32_t CheckKeyCode = 44;
  std::int32_t PunchKeyCode = 13;
  bool CheckKeyLatched = false;
  bool PunchKeyDown = false;
  // The program's options, the window's one copy of them too (staying on top is the window's
  // alone). Read at every tick; the window lets the run's own change only while no run is on.
  Options options;

 private:
  bool HoldsToRun() const;
  void StartRun();
  void StopRun();
  bool FollowLockedWindow();
  void PressSequence();
  void ReleaseSequence();
  void SendModifiers(bool up);
  void SendKey(std::uint8_t code, bool up);

  PunchView& view_;
  EngineServices system_;
  // The window a locked run belongs to; None until one has been seen in front.
  FrontWindow::Id lockedWindow_ = FrontWindow::NoWindow;
  bool waitingForWindow_ = false;
};
