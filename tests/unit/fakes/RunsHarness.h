#pragma once

#include "fakes/FakeRunDisplay.h"
#include "fakes/SystemFakes.h"

// The runs alone, made from conf.ini as the program makes them at its start, watching their
// check keys as in view mode; what the window's run shows lands in the display.
struct RunsHarness : SystemFakes {
  FakeRunDisplay display;

  RunsHarness() { runs.show(display); }

  // The settings read and the runs made from them, watching.
  void create() {
    session.load();
    runs.watch(true);
  }
  // The program is about to be stopped a while: what every run holds is released.
  void suspend() {
    run([&] { runs.letGoForAPause(); });
  }
  // The program is going away: what every run holds is released.
  void close() {
    run([&] { runs.endAtExit(); });
  }
};
