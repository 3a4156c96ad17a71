// The scenarios' driver for Keyhammer.exe under Wine.
#pragma once

#include "../scenarios/ScenarioDriver.h"
#include "WineDriver.h"

// Lets scenarios written against ScenarioDriver run on Wine, each call reaching these overrides
// through the base class. The name, the two slacks, the answer on key-ups, the clock and the pause
// are settled inline; the rest is defined out of line. What start, connectControl and startOther
// return belongs to the caller, whose unique_ptr ends its life.
class WineScenarioDriver : public ScenarioDriver {
 public:
  std::string name() const override { return "wine"; }
  void beginTest() override;
  void endTest() override;
  void writeConf(const std::string& text) override;
  std::string readConf() const override;
  std::unique_ptr<ProgramUnderTest> start(const std::vector<std::string>& arguments) override;
  CommandRun command(const std::vector<std::string>& arguments, bool otherFolder) override;
  std::string noProgramMessage(bool otherFolder) const override;
  void blockConf() override;
  ControlReply sendControl(const std::string& message) override;
  std::unique_ptr<ControlClient> connectControl() override;
  std::unique_ptr<OtherProgram> startOther(const std::string& file, const std::string& windowClass,
                                           const std::string& title) override;
  std::string programName(const std::string& file) const override;
  std::vector<RunEnding> endings() const override;
  void press(int vk, bool up) override;
  void movePointer(int x, int y) override;
  bool passesReleasesOfUpKeys() const override { return true; }
  double medianSlackMs() const override { return 5.0; }
  double eventSlackMs() const override { return 40.0; }
  std::optional<int> bellsRung() const override;
  bool isDown(int vk) const override;
  std::vector<RecordedKey> recorded(std::initializer_list<int> vks) const override;
  double now() const override { return KeyRecorder::Now(); }
  // The cast drops the fraction: 2.7 waits as 2, and anything below 1 becomes Sleep(0), which only
  // yields. A negative value has no defined conversion.
  void sleep(double ms) const override { Sleep(static_cast<DWORD>(ms)); }

 private:
  fs::path folder_;
};
