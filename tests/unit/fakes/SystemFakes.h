#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Runs.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/FakeSystemWindows.h"
#include "fakes/FakeTimerResolution.h"
#include "fakes/FixedRandomSource.h"
#include "fakes/MemoryProfileFile.h"
#include "fakes/SimulatedClock.h"
#include "ports/TimerQueue.h"
#include "session/Session.h"
#include "ui/ErrorBox.h"

// The system as the runs meet it, on a simulated clock, and the runs over it: a fake keyboard,
// the windows, the key events, a fixed sequence of random numbers, one deadline for the queue
// of every run's timers, and conf.ini in memory. Handlers run the way the message loop runs
// them: an error ends the handler and shows as an error box.
struct SystemFakes {
  static constexpr const char* kConfIni = ".\\conf.ini";

  SimulatedClock clock;
  FakeKeyboard keyboard{clock};
  MemoryProfileFile profile;
  FakeTimerResolution timerResolution;
  FakeScanCodes scanCodes;
  FakeFrontWindow frontWindow;
  FakeKeyEvents keyEvents;
  FixedRandomSource random;
  FakeDeadlineTimer deadline{clock};
  FakeShortcuts shortcuts;
  Session session{{{keyboard, keyboard, keyboard, timerResolution, frontWindow, frontWindow,
                    keyEvents, random, &scanCodes, &shortcuts},
                   deadline,
                   profile,
                   kConfIni}};
  Runs& runs = session.runs();

  void setConf(const std::string& text) { profile.files[kConfIni] = text; }
  std::string conf() const {
    const auto found = profile.files.find(kConfIni);
    return found == profile.files.end() ? std::string() : found->second;
  }

  // Runs a handler as the message loop does, its error box in this language.
  void run(const std::function<void()>& handler, Language language = Language::Japanese) {
    RunHandler(
        handler, [&](const std::string& text) { clock.errorBoxes.push_back(text); }, language);
  }

  // Holds a key down for the given time, starting now.
  void press(std::int32_t key, std::uint64_t holdFor = 100) {
    keyboard.userHeld.insert(key);
    clock.advanceBy(holdFor);
    keyboard.userHeld.erase(key);
  }
  // The same for the window's pair's check key.
  void pressCheckKey(std::uint64_t holdFor) { press(runs.window().CheckKeyCode(), holdFor); }

  bool running() const { return runs.windowState() != RunState::Paused; }
  // The window's pair's scan and punch timers.
  const Timer& scan() const { return runs.window().tmrKeyScan(); }
  const Timer& punch() const { return runs.window().tmrPuncher(); }
  // A command from another process, carried out as the loop runs its handlers.
  std::optional<RunState> command(RunCommand verb, const std::string& binding = {}) {
    std::optional<RunState> state;
    run([&] { state = runs.command(verb, binding); });
    return state;
  }
};
