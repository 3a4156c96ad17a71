// What the Wayland suites share: scenarios with a native program in front, whose check key no X
// server sees, so their runs are switched by the commands.
#pragma once

#include "../scenarios/Scenario.h"
#include "WaylandDesktop.h"

class NativeScenario : public Scenario {
 protected:
  // The program started on these settings, then the native program brought in front of it;
  // none where a step did not come, the failure saying which.
  std::unique_ptr<ProgramUnderTest> startWithInFront(NativeWindow& native,
                                                     const std::string& conf) {
    if (!native.ready()) {
      ADD_FAILURE() << "the native program did not show";
      return nullptr;
    }
    d.writeConf(conf);
    auto app = start();
    if (!app->started()) {
      ADD_FAILURE() << "Keyhammer did not start";
      return nullptr;
    }
    if (!native.focus()) {
      ADD_FAILURE() << "the native program did not come in front";
      return nullptr;
    }
    return app;
  }

  // A run started by --start until the native program has had this many presses of the key or
  // button, then stopped by --stop until it has had its release; false where a step did not come.
  bool runUntilPressed(const NativeWindow& native, NativeWindow::Event::Kind kind, unsigned code,
                       std::size_t presses) {
    return d.command({"--start"}).status == 0 &&
           WaitFor([&] { return PressesOf(native, kind, code).downs.size() >= presses; }) &&
           d.command({"--stop"}).status == 0 &&
           WaitFor([&] { return LastIsUp(native, kind, code); });
  }
};
