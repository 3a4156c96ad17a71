#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ports/TrayIcon.h"

// The icon in an XEmbed system tray (the _NET_SYSTEM_TRAY_S selection's owner), on a display
// connection of its own. With no tray on the display it waits for one, and docks again when a
// tray starts after its own went away.
class X11XEmbedTrayIcon : public TrayIcon {
 public:
  // The display is reached when the icon is first shown; `watch(fd, true)` is then given its
  // connection, for the event loop to call `takeEvents` when it is ready to read.
  // `takeEventsSoon` asks the loop to call `takeEvents` on its next turn: for events Xlib has
  // read already, which the connection will not show as ready again.
  X11XEmbedTrayIcon(std::string displayName, std::function<void(int fd, bool watched)> watch,
                    std::function<void()> takeEventsSoon);
  ~X11XEmbedTrayIcon() override;
  X11XEmbedTrayIcon(const X11XEmbedTrayIcon&) = delete;
  X11XEmbedTrayIcon& operator=(const X11XEmbedTrayIcon&) = delete;

  void show(const TrayLook& look) override;
  void hide() override;

  // Takes the events the display has sent.
  void takeEvents();

 private:
  // Reaches the display, once; false where it cannot.
  bool connect();
  void createWindow();
  void destroyWindow();
  // Asks the tray that owns the selection now, if one does, to take the icon.
  void dock();
  void draw();
  unsigned long pixelOf(std::uint32_t rgb);
  void handle(const XEvent& event);

  std::string displayName_;
  std::function<void(int fd, bool watched)> watch_;
  std::function<void()> takeEventsSoon_;
  bool connected_ = false;
  Display* display_ = nullptr;
  Window root_ = 0;
  Atom selection_ = 0;
  Atom opcode_ = 0;
  Atom manager_ = 0;
  Atom xembedInfo_ = 0;
  Atom trayVisual_ = 0;
  Window tray_ = 0;
  Window icon_ = 0;
  GC gc_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  TrayLook look_;
  bool shown_ = false;
  std::map<std::uint32_t, unsigned long> pixels_;
  // A click is told once the display's events are taken: a menu's loop takes the next ones.
  std::vector<std::function<void()>> pending_;
};
