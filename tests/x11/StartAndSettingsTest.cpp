// The first start, and the settings file as the program finds and leaves it.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

namespace {

TEST_F(KeyhammerX11, FirstStartPausedAtTheCornerAndCloseWritesOnlyThePosition) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  const XRectangle geometry = app.geometry();
  EXPECT_EQ(geometry.x, 0);
  EXPECT_EQ(geometry.y, 0);
  EXPECT_EQ(geometry.width, layout::ClientWidth);
  EXPECT_EQ(geometry.height, layout::ClientHeight);
  EXPECT_FALSE(fs::exists(dir_ / "conf.ini")) << "reading must not create the file";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_EQ(ReadConf(dir_ / "conf.ini"),
            (std::map<std::string, std::string>{{"Top", "0"}, {"Left", "0"}}));
}

TEST_F(KeyhammerX11, UnwritableSettingsShowTheErrorBoxAndTheProgramCarriesOn) {
  // A folder where the file should be: no write can land.
  fs::create_directories(dir_ / "conf.ini" / "inside");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  app.click(layout::lblBtn);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  TapKey(13);
  ASSERT_TRUE(WaitFor([] { return !ErrorBox().has_value(); }, 3000));
  EXPECT_TRUE(fs::exists(dir_ / "conf.ini" / "inside"));

  // The close shows the same error, then goes ahead.
  app.requestClose();
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box at close";
  TapKey(13);
  EXPECT_TRUE(app.exited(5000));
}

}  // namespace
