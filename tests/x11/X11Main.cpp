// A Linux end-to-end suite on an X display: the test's own (Xvfb), or XWayland under a
// compositor that offers no stand-in keyboard (KWin).
#include <cstdio>

#include "X11Driver.h"
#include "X11ScenarioDriver.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s KEYHAMMER\n", argv[0]);
    return 2;
  }
  if (!OpenX11Suite(argv[1])) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XKeyRecorder recorder;
  g_recorder = &recorder;
  X11ScenarioDriver scenarios;
  const int result = RunScenarios(scenarios);
  XCloseDisplay(g_display);
  return result;
}
