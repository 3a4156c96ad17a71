// The scenarios' driver for the Linux program on a Wayland desktop: its window on XWayland, an
// X program in front, the keys typed through the compositor by the stand-in keyboard, and what
// arrives recorded in XWayland, stamped on arrival.
#pragma once

#include <optional>

#include "../x11/X11ScenarioDriver.h"
#include "WaylandDesktop.h"

class WaylandScenarioDriver : public X11ScenarioDriver {
 public:
  explicit WaylandScenarioDriver(StandInKeyboard& keyboard) : keyboard_(keyboard) {}
  std::string name() const override { return "wayland"; }
  void press(int vk, bool up) override { keyboard_.press(vk, up); }
  // The program started, and the user's keyboard the one XWayland reads again.
  std::unique_ptr<ProgramUnderTest> start(const std::vector<std::string>& arguments) override;
  void movePointer(int x, int y) override;
  // Each test with an X program of its own in front, as most games under Proton are.
  void beginTest() override;
  void endTest() override;

  // The window takes the keyboard through the compositor, and the stand-in keyboard opens its
  // menu with Shift+F10: XTest's clicks stay inside XWayland, where no pointer is.
  void chooseFromMenu(KeyhammerProcess& program, int downs) override;

  // The compositor gives windows the keyboard; the X program is in front between a test's steps.
  bool bringToFront(Window window, const std::string& title) const override;
  bool focusXProgram() const;
  // The endings a user meets most: the other signals end the program by the same paths.
  std::vector<RunEnding> endings() const override;

 private:
  // sway makes a new keyboard (the program's virtual one) the seat's and sends its keymap; the
  // next key of another keyboard sends the keymap again, and XWayland may drop the key that
  // comes with it. A key nothing reads, again until XWayland has taken one.
  void takeKeyboardBack();

  StandInKeyboard& keyboard_;
  std::optional<ProgramWindow> xProgram_;
};
