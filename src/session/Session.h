#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control/RemoteControl.h"
#include "engine/RunSystem.h"
#include "engine/Runs.h"
#include "ports/DeadlineTimer.h"
#include "ports/EventDispatch.h"
#include "ports/ProfileFile.h"
#include "ports/TimerQueue.h"
#include "session/SessionState.h"
#include "settings/SettingsStore.h"

// What a platform makes for a session: the system's ports, the one deadline of the system on
// which every timer of the session is queued, and the settings file.
struct SessionParts {
  SystemPorts ports;
  DeadlineTimer& deadline;
  ProfileFile& profile;
  std::string settingsFile = DefaultSettingsFile;
};

// What the per-program dialog fills a profile in from: the window in front, what names it, and
// a watch for one to come to the front.
struct FrontWindowServices {
  FrontWindow& frontWindow;
  WindowIdentities& windowIdentities;
  Timer& watch;
};

// One program's session, whatever shows it: the settings file, every run made from it, and
// what a command from another process does to them. Every change of the settings goes through
// here and puts the runs made anew from them to use, refused write or not: what is held is
// what runs.
class Session : private RunDisplay {
 public:
  explicit Session(const SessionParts& parts);

  const SettingsStore& settings() const { return store_; }
  Runs& runs() { return runs_; }

  FrontWindowServices frontWindows() {
    return {parts_.ports.frontWindow, parts_.ports.windowIdentities, watch_};
  }

  const SessionState& state() const { return state_; }
  void show(SessionView& view) { view_ = &view; }
  // The view goes before the session: nothing is told it from then on.
  void stopShowing() { view_ = nullptr; }
  // Edit mode: while the settings are edited the check keys are ignored; out of it, as from
  // the start, they are watched.
  void setEditing(bool editing);
  void setKeysReach(KeysReach reach);

  // Reads the settings and makes the runs from them.
  void load();
  // As SettingsStore's writes, each followed by the runs made anew.
  void writeMain(std::span<const MainKey> keys,
                 const std::function<void(MainKey, MainSettings&)>& take);
  void setSwitch(Option option, bool on);
  void setNumber(Option option, std::uint32_t value);
  void writeProfiles(const std::vector<Profile>& profiles);
  void writeBindings(const std::vector<Binding>& bindings);
  // The window's place, written as it closes; the file goes whether or not it was written.
  void writePositionAndRelease(std::int32_t top, std::int32_t left);

  // What a request does: the run it names (the window's where it names none) switched as its
  // check key switches it, or only asked after.
  RemoteResult carryOut(const RemoteAsk& ask);
  // The answer to a message from another process, its request carried out as the window runs
  // its handlers; nothing for a message that is no request, or a request that failed.
  std::optional<std::string> answer(std::string_view message, const EventDispatch& dispatch);

 private:
  // Does what changes the settings, then makes the runs anew, even where it failed.
  void changeSettings(const std::function<void()>& change);
  void changed();

  // What the runs show.
  void showRun(const RunShown& shown) override;
  void setIndicatorLit(bool lit) override;
  void runStateChanged() override;
  void setKeysDropped(bool dropped) override;

  SessionParts parts_;
  TimerQueue queue_;
  Runs runs_;
  QueuedTimer watch_;
  SettingsStore store_;
  SessionState state_;
  SessionView* view_ = nullptr;
};
