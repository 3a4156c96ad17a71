// The Linux program's end-to-end suite under KWin: kwin_wayland --virtual with XWayland,
// started by run-kwin-tests.sh, which runs this driver as the session's user.
#include <X11/Xlib.h>

#include <cstdio>

#include "../x11/X11Driver.h"
#include "../x11/X11ScenarioDriver.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: keyhammer_kwin_tests KEYHAMMER\n");
    return 2;
  }
  // XWayland answers a moment after KWin has started it.
  if (!WaitFor([] {
        Display* display = XOpenDisplay(nullptr);
        if (display) XCloseDisplay(display);
        return display != nullptr;
      }) ||
      !OpenX11Suite(argv[1])) {
    std::fprintf(stderr, "XWayland did not answer\n");
    return 2;
  }
  XKeyRecorder recorder;
  g_recorder = &recorder;
  X11ScenarioDriver scenarios;
  UseDriver(scenarios);
  const int result = RUN_ALL_TESTS();
  XCloseDisplay(g_display);
  return result;
}
