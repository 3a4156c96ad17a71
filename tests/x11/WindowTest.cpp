// The window: where it opens, its size at the desktop's resolution, and its button.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <string>

namespace {

// The desktop's Xft.dpi, as xrdb sets it: the layout and its fonts scale to it.
TEST_F(KeyhammerX11, WindowScalesToTheDesktopsDpi) {
  const Window root = DefaultRootWindow(g_display);
  const Atom resources = XInternAtom(g_display, "RESOURCE_MANAGER", False);
  const std::string database = "Xft.dpi:\t192\n";
  XChangeProperty(g_display, root, resources, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(database.data()),
                  static_cast<int>(database.size()));
  XSync(g_display, False);
  {
    writeConf("[Main]\nTop=40\nLeft=30\n");
    Keyhammer app(dir_);
    ASSERT_TRUE(app.started());
    const XRectangle geometry = app.geometry();
    EXPECT_EQ(geometry.width, 594);
    EXPECT_EQ(geometry.height, 146);
    EXPECT_EQ(geometry.x, 30) << "the stored position stays in screen pixels";
    EXPECT_EQ(geometry.y, 40);
  }
  XDeleteProperty(g_display, root, resources);
  XSync(g_display, False);
}

TEST_F(KeyhammerX11, StoredPositionIsWhereTheWindowOpens) {
  writeConf("[Main]\nTop=40\nLeft=30\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.geometry().x, 30);
  EXPECT_EQ(app.geometry().y, 40);
}

// A stored position off the screen opens the window on it; one where the window shows stays.
TEST_F(KeyhammerX11, StoredPositionOffTheScreenOpensOnIt) {
  struct Case {
    const char* conf;
    short x, y;
  };
  const Case cases[] = {
      {"[Main]\nTop=-32000\nLeft=-32000\n", 0, 0},
      {"[Main]\nTop=100\nLeft=5000\n", 1024 - layout::ClientWidth, 100},
      {"[Main]\nTop=10\nLeft=-100\n", -100, 10},
  };
  for (const Case& c : cases) {
    writeConf(c.conf);
    Keyhammer app(dir_);
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.geometry().x, c.x) << c.conf;
    EXPECT_EQ(app.geometry().y, c.y) << c.conf;
    app.requestClose();
    ASSERT_TRUE(app.exited(5000));
  }
}

TEST_F(KeyhammerX11, ButtonActsOnAReleaseOverItAndTwoClicksAMomentApartAreTwo) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  app.pressAndReleaseAway(layout::lblBtn, -120, 0);
  SleepMs(kDoubleClickGapMs);
  PressKey(44, false);  // still in view mode: the check key works
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000))
      << "a press let go elsewhere acted";
  PressKey(44, true);
  SleepMs(300);
  PressCheckKey(app);
  SleepMs(kDoubleClickGapMs);

  // 設定, then 適用 0.7 s later: two clicks, so the settings are applied and written.
  app.click(layout::lblBtn);
  SleepMs(700);
  app.click(layout::lblBtn);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini").contains("ChkCode"); }, 2000))
      << "the second click was taken for a double-click";
}

// A settings manager that publishes Net/DoubleClickTime, as desktops do through XSETTINGS.
class XSettingsManager {
 public:
  explicit XSettingsManager(std::int32_t doubleClickMs) {
    window_ = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, 0);
    std::string data = {0, 0, 0, 0};  // least significant byte first
    const auto number = [&data](std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) data += static_cast<char>(value >> (8 * i) & 0xff);
    };
    const std::string name = "Net/DoubleClickTime";
    number(1, 4);               // serial
    number(1, 4);               // one setting
    data += std::string{0, 0};  // an integer
    number(static_cast<std::uint32_t>(name.size()), 2);
    data += name;
    data.append((4 - name.size() % 4) % 4, '\0');
    number(0, 4);  // last change
    number(static_cast<std::uint32_t>(doubleClickMs), 4);
    const Atom settings = XInternAtom(g_display, "_XSETTINGS_SETTINGS", False);
    XChangeProperty(g_display, window_, settings, settings, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XSetSelectionOwner(g_display, XInternAtom(g_display, "_XSETTINGS_S0", False), window_,
                       CurrentTime);
    XSync(g_display, False);
  }
  ~XSettingsManager() {
    XDestroyWindow(g_display, window_);
    XSync(g_display, False);
  }
  XSettingsManager(const XSettingsManager&) = delete;
  XSettingsManager& operator=(const XSettingsManager&) = delete;

 private:
  Window window_;
};

// With the desktop's double-click time at 200 ms, two clicks 300 ms apart are two clicks;
// under the 500 ms default they would be a double-click.
TEST_F(KeyhammerX11, ButtonTakesTheDesktopsDoubleClickTime) {
  const XSettingsManager manager(200);
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  app.click(layout::lblBtn);
  SleepMs(300);
  app.click(layout::lblBtn);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini").contains("ChkCode"); }, 2000))
      << "the second click was taken for a double-click";
}

}  // namespace
