// The fixture and helpers of the scenarios every program shares.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordedPresses.h"
#include "ScenarioDriver.h"

// Key codes the scenarios use.
inline constexpr int kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kPrintScreen = 44, kA = 65,
                     kB = 66, kZ = 90, kF1 = 112, kF2 = 113, kScrollLock = 145;
inline constexpr int kLeftButton = 1, kX1Button = 5;

// A scenario whose cases are the system's own (one for each way it offers to do a thing) adds
// what makes them here; they are made once the suite's driver is known.
bool AddCasesOfTheSystem(void (*make)(const ScenarioDriver& driver));

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override { d.beginTest(); }
  void TearDown() override { d.endTest(); }

  ScenarioDriver& d = Driver();

  std::unique_ptr<ProgramUnderTest> start(const std::vector<std::string>& arguments = {});
  // Waits until the condition holds, looking again and again; false on timeout.
  bool WaitFor(const std::function<bool()>& condition, double timeoutMs = 5000) const;
  // The check key as a user presses it: held until the caption shows the switch (the user hears
  // the beep), so a busy machine that delays a scan tick cannot lose the press.
  void PressCheckKey(ProgramUnderTest& app, int vk = kPrintScreen);
  // The status panel shows this text, where the driver can read it.
  void ExpectStatus(const ProgramUnderTest& app, const std::string& text) const;
  // The program was killed holding keys: its guard released them, where the driver can tell.
  void ExpectGuardReleased(ProgramUnderTest& app) const;
  // The median cycle of a key's presses, on the system's own clock.
  double MedianCycle(int vk) const;
  // A tap as a user makes it, 30 ms down.
  void Tap(int vk);
  // The keys' events that arrived, with the times they arrived.
  std::vector<RecordedKey> recorded(std::initializer_list<int> vks) const {
    return d.recorded(vks);
  }
  // Those that arrived after a moment (the driver's clock).
  std::vector<RecordedKey> recordedSince(double moment, std::initializer_list<int> vks) const;
  // Whether any of the keys is down.
  bool AnyDown(std::initializer_list<int> keys) const;
  // How many presses of the key arrived: downs after an up, not a held key's repeats.
  std::size_t DownsOf(int vk) const;
};
