// What the Wayland suites share: scenarios with a native program in front, whose check key no X
// server sees, so their runs are switched by the commands.
#pragma once

#include "../scenarios/Scenario.h"
#include "WaylandDesktop.h"

class NativeScenario : public Scenario {
 protected:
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
