// The Linux program's end-to-end suite on the test's X display.
#include <cstdio>

#include "X11Driver.h"
#include "X11ScenarioDriver.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: keyhammer_x11_tests KEYHAMMER\n");
    return 2;
  }
  if (!OpenX11Suite(argv[1])) {
    std::fprintf(stderr, "no X display\n");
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
