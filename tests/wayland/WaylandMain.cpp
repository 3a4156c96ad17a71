// The Linux program's end-to-end suite on a Wayland desktop: a headless sway with XWayland,
// started by run-wayland-tests.sh, which runs this driver as the session's user.
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

#include "../x11/X11Driver.h"
#include "WaylandScenarioDriver.h"
#include "WaylandSuite.h"

StandInKeyboard* g_keyboard;
WaylandScenarioDriver* g_wayland;

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: keyhammer_wayland_tests KEYHAMMER\n");
    return 2;
  }
  if (!OpenX11Suite(argv[1])) {
    std::fprintf(stderr, "XWayland did not answer\n");
    return 2;
  }
  StandInKeyboard keyboard;
  if (!keyboard.ready()) {
    std::fprintf(stderr, "the compositor gave no virtual keyboard\n");
    return 2;
  }
  g_keyboard = &keyboard;
  XKeyRecorder recorder;
  g_recorder = &recorder;
  WaylandScenarioDriver scenarios(keyboard);
  g_wayland = &scenarios;
  const int result = RunScenarios(scenarios);
  XCloseDisplay(g_display);
  return result;
}
