// A varied rhythm and a run without beeps, as a game and the X server see them.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include "../scenarios/RecordedPresses.h"

#include <X11/XKBlib.h>

namespace {

// Counts the bells the X server rings, as XKB reports them to any client that asks.
class BellListener {
 public:
  BellListener() : display_(XOpenDisplay(nullptr)) {
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (display_ && XkbQueryExtension(display_, &opcode, &eventBase_, &error, &major, &minor)) {
      XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
      XSync(display_, False);
      listening_ = true;
    }
  }
  ~BellListener() {
    if (display_) XCloseDisplay(display_);
  }
  BellListener(const BellListener&) = delete;
  BellListener& operator=(const BellListener&) = delete;

  bool listening() const { return listening_; }
  // The bells rung so far.
  int bells() {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == eventBase_ &&
          reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify) {
        ++bells_;
      }
    }
    return bells_;
  }

 private:
  Display* display_;
  int eventBase_ = 0;
  bool listening_ = false;
  int bells_ = 0;
};

// Jitter=20 at P = 100: presses off the grid by up to 10 ms either way, lengths 50 +- 10 ms.
TEST_F(KeyhammerX11, AVariedRhythmStraysAroundAnExactMean) {
  writeConf("[Main]\nPnchT=100\n[Options]\nJitter=20\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  const unsigned enter = Keycode(13);
  ASSERT_TRUE(WaitFor([&] { return g_recorder->eventsOf({enter}).size() >= 80; }, 8000));
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  const Presses presses = PressesIn(g_recorder->eventsOf({enter}), &XKeyRecorder::Event::serverMs);
  ASSERT_GE(presses.cycles.size(), 39u);
  ExpectVariedRhythm(presses, 100.0, 20.0, 30.0);
}

// Without the option a start and a stop each ring the bell; with it none does. The bells of
// one client reach the server in order, so the loud start after the quiet ones is the proof
// that nothing came before it.
TEST_F(KeyhammerX11, NoBeepsSilencesTheStartAndTheStop) {
  BellListener listener;
  ASSERT_TRUE(listener.listening()) << "no XKB";
  // Key events show each release of the check key at once, so the presses may follow closely.
  writeConf("[Main]\nPncCode=145\n[Options]\nQuiet=1\nInstantCheck=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  ChooseOption(app, MenuOpener::RightClick, kQuietItemDowns);
  ASSERT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Quiet"] == "0"; }, 2000));
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([&] { return listener.bells() >= 1; }, 2000)) << "no bell heard at all";
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([&] { return listener.bells() >= 2; }, 2000));
  EXPECT_EQ(listener.bells(), 2) << "the quiet start or stop rang";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

}  // namespace
