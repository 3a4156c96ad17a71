// The scenarios' driver for the Linux program on the test's X display.
#pragma once

#include "../scenarios/ScenarioDriver.h"
#include "X11Driver.h"

class BellListener;

class X11ScenarioDriver : public ScenarioDriver {
 public:
  std::string name() const override { return "x11"; }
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
  bool passesReleasesOfUpKeys() const override { return false; }
  double medianSlackMs() const override { return 3.0; }
  double eventSlackMs() const override { return 30.0; }
  std::optional<int> bellsRung() const override;
  bool isDown(int vk) const override;
  std::vector<RecordedKey> recorded(std::initializer_list<int> vks) const override;
  double now() const override { return NowMs(); }
  void sleep(double ms) const override { SleepMs(ms); }
  void beginTest() override;
  void endTest() override;

  // A program of the test was killed: its guard may have had keys to release.
  void killed() { guardMayRelease_ = true; }
  // The test's folder, where the program starts.
  const fs::path& folder() const { return folder_; }
  // Opens the program's options menu, moves down to an item and picks it.
  virtual void chooseFromMenu(KeyhammerProcess& program, int downs) {
    ChooseOption(program, MenuOpener::RightClick, downs);
  }
  // Gives a window (its title to a compositor) the keyboard, as a click on it does where no
  // window manager runs; true once it has it.
  virtual bool bringToFront(Window window, const std::string& title) const;

 private:
  fs::path folder_;
  bool guardMayRelease_ = false;
  std::shared_ptr<BellListener> bells_;
};
