#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A square picture: size x size pixels, row by row from the top, each 0xAARRGGBB.
struct IconPicture {
  int size = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const IconPicture&) const = default;
};

// The picture for a place of that size: the smallest one as large, scaled down to it; the
// largest, scaled up, where none is.
IconPicture PictureOfSize(const std::vector<IconPicture>& pictures, int size);

// What the icon shows: the same picture at the sizes a host may ask for, and its tooltip.
struct TrayLook {
  std::vector<IconPicture> pictures;
  std::string tip;
};

// One line of the icon's menu.
struct TrayMenuEntry {
  std::string text;  // empty for a separator
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  // What the line does, as the program knows it (above 0, one per line): a chosen line is told
  // back by it, whatever lines came and went meanwhile.
  int command = 0;
  bool operator==(const TrayMenuEntry&) const = default;
};

// What the user does with the icon, told to the program.
struct TrayClicks {
  std::function<void()> activate;                    // a left click
  std::function<void(int x, int y)> popUpMenu;       // a right click, at that point of the screen
  std::function<std::vector<TrayMenuEntry>()> menu;  // for hosts that draw the menu themselves
  std::function<void(int command)> choose;           // a line of that menu chosen
};

// The program's icon in the notification area: one, shown or not.
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Shows the icon, or changes what it shows.
  virtual void show(const TrayLook& look) = 0;
  virtual void hide() = 0;
  void setClicks(TrayClicks clicks) { clicks_ = std::move(clicks); }

 protected:
  const TrayClicks& clicks() const { return clicks_; }

 private:
  TrayClicks clicks_;
};
