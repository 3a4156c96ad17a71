#include "platform/x11/X11XEmbedTrayIcon.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

namespace {

constexpr long kRequestDock = 0;
constexpr unsigned long kXEmbedMapped = 1;
constexpr int kFirstSize = 22;
constexpr long kIconEvents =
    ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;

}  // namespace

X11XEmbedTrayIcon::X11XEmbedTrayIcon(std::string displayName,
                                     std::function<void(int fd, bool watched)> watch,
                                     std::function<void()> takeEventsSoon)
    : displayName_(std::move(displayName)),
      watch_(std::move(watch)),
      takeEventsSoon_(std::move(takeEventsSoon)) {}

bool X11XEmbedTrayIcon::connect() {
  if (connected_) return display_ != nullptr;
  connected_ = true;
  display_ = XOpenDisplay(displayName_.c_str());
  if (!display_) return false;
  root_ = DefaultRootWindow(display_);
  const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_));
  selection_ = XInternAtom(display_, selection.c_str(), False);
  opcode_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
  manager_ = XInternAtom(display_, "MANAGER", False);
  xembedInfo_ = XInternAtom(display_, "_XEMBED_INFO", False);
  trayVisual_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_VISUAL", False);
  // A tray that starts announces itself to the root window.
  XSelectInput(display_, root_, StructureNotifyMask);
  gc_ = XCreateGC(display_, root_, 0, nullptr);
  XFlush(display_);
  watch_(ConnectionNumber(display_), true);
  return true;
}

X11XEmbedTrayIcon::~X11XEmbedTrayIcon() {
  if (!display_) return;
  destroyWindow();
  XFreeGC(display_, gc_);
  XCloseDisplay(display_);
}

void X11XEmbedTrayIcon::show(const TrayLook& look) {
  look_ = look;
  shown_ = true;
  if (!connect()) return;
  if (!icon_) {
    dock();
  } else {
    draw();
  }
  XFlush(display_);
  // Drawing asks the server for colours, and reading its answers takes in the events that came
  // meanwhile (the tray mapping the icon, a click): the connection will not show them again.
  if (XEventsQueued(display_, QueuedAlready) > 0) takeEventsSoon_();
}

void X11XEmbedTrayIcon::hide() {
  shown_ = false;
  if (!display_) return;
  destroyWindow();
  XFlush(display_);
}

void X11XEmbedTrayIcon::createWindow() {
  XSetWindowAttributes attributes{};
  attributes.event_mask = kIconEvents;
  // The tray's own face shows around the picture, where the tray draws with the same depth.
  unsigned long mask = CWEventMask | CWBackPixmap;
  attributes.background_pixmap = ParentRelative;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, tray_, trayVisual_, 0, 1, False, XA_VISUALID, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 1) {
    XVisualInfo wanted{};
    wanted.visualid = *reinterpret_cast<unsigned long*>(data);
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(display_, VisualIDMask, &wanted, &found);
    if (info && info->depth != DefaultDepth(display_, DefaultScreen(display_))) {
      mask = CWEventMask | CWBackPixel;
      attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    }
    if (info) XFree(info);
  }
  if (data) XFree(data);
  width_ = height_ = kFirstSize;
  icon_ = XCreateWindow(display_, root_, 0, 0, kFirstSize, kFirstSize, 0, CopyFromParent,
                        InputOutput, CopyFromParent, mask, &attributes);
  const unsigned long info[2] = {0, kXEmbedMapped};
  XChangeProperty(display_, icon_, xembedInfo_, xembedInfo_, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(info), 2);
  XClassHint hint{const_cast<char*>("keyhammer"), const_cast<char*>("Keyhammer")};
  XSetClassHint(display_, icon_, &hint);
  XStoreName(display_, icon_, "Keyhammer");
  // Trays size their icons from the hints: without them, some give it a pixel's width.
  XSizeHints size{};
  size.flags = PMinSize | PBaseSize;
  size.min_width = size.base_width = kFirstSize;
  size.min_height = size.base_height = kFirstSize;
  XSetWMNormalHints(display_, icon_, &size);
}

void X11XEmbedTrayIcon::destroyWindow() {
  if (!icon_) return;
  XDestroyWindow(display_, icon_);
  icon_ = 0;
}

void X11XEmbedTrayIcon::dock() {
  tray_ = XGetSelectionOwner(display_, selection_);
  if (!tray_) return;  // until a tray announces itself
  // Told when the tray goes, to dock in the next.
  XSelectInput(display_, tray_, StructureNotifyMask);
  createWindow();
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = tray_;
  request.xclient.message_type = opcode_;
  request.xclient.format = 32;
  request.xclient.data.l[0] = CurrentTime;
  request.xclient.data.l[1] = kRequestDock;
  request.xclient.data.l[2] = static_cast<long>(icon_);
  XSendEvent(display_, tray_, False, NoEventMask, &request);
}

unsigned long X11XEmbedTrayIcon::pixelOf(std::uint32_t rgb) {
  const auto known = pixels_.find(rgb);
  if (known != pixels_.end()) return known->second;
  XColor colour{};
  colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
  colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
  colour.flags = DoRed | DoGreen | DoBlue;
  XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &colour);
  return pixels_[rgb] = colour.pixel;
}

// The covered pixels in runs along each row, over the tray's face; the picture in the middle.
void X11XEmbedTrayIcon::draw() {
  if (!icon_) return;
  XClearWindow(display_, icon_);
  const IconPicture picture = PictureOfSize(look_.pictures, std::min(width_, height_));
  const int left = (width_ - picture.size) / 2;
  const int top = (height_ - picture.size) / 2;
  for (int y = 0; y < picture.size; ++y) {
    int x = 0;
    while (x < picture.size) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.size + x];
      int end = x + 1;
      while (end < picture.size &&
             picture.pixels[static_cast<std::size_t>(y) * picture.size + end] == pixel) {
        ++end;
      }
      // A window without alpha shows a pixel whole or not at all: the edges' half-covered
      // pixels count as covered from half on.
      if ((pixel >> 24) >= 0x80) {
        XSetForeground(display_, gc_, pixelOf(pixel & 0xFFFFFF));
        XFillRectangle(display_, icon_, gc_, left + x, top + y, static_cast<unsigned>(end - x), 1);
      }
      x = end;
    }
  }
}

void X11XEmbedTrayIcon::takeEvents() {
  if (!display_) return;
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    handle(event);
  }
  XFlush(display_);
  std::vector<std::function<void()>> clicked;
  clicked.swap(pending_);
  for (const auto& click : clicked) click();
}

void X11XEmbedTrayIcon::handle(const XEvent& event) {
  switch (event.type) {
    case ClientMessage:
      // A tray has started. The icon moves to it unless it is docked there already: one that
      // asked a tray which went before it could answer waits in no tray at all.
      if (event.xclient.window == root_ && event.xclient.message_type == manager_ &&
          static_cast<Atom>(event.xclient.data.l[1]) == selection_ && shown_ &&
          (!icon_ || static_cast<Window>(event.xclient.data.l[2]) != tray_)) {
        destroyWindow();
        dock();
      }
      break;
    case DestroyNotify:
      // A tray that destroys its window with the icon docked in it takes the icon's window too
      // (its children go first); one whose program ends hands it back to the root, where it
      // waits unseen for the next tray.
      if (event.xdestroywindow.window == icon_) icon_ = 0;
      if (event.xdestroywindow.window == tray_) {
        tray_ = 0;
        destroyWindow();
      }
      break;
    case ConfigureNotify:
      if (event.xconfigure.window == icon_) {
        width_ = event.xconfigure.width;
        height_ = event.xconfigure.height;
        draw();
      }
      break;
    case Expose:
      if (event.xexpose.window == icon_ && event.xexpose.count == 0) draw();
      break;
    // Mapped into a tray that is shown: drawn then, not only at an Expose, which a tray that
    // maps the icon into its own window as it docks it does not always bring.
    case MapNotify:
      if (event.xmap.window == icon_) draw();
      break;
    case ButtonRelease:
      if (event.xbutton.window != icon_) break;
      if (event.xbutton.button == Button1 && clicks().activate) {
        pending_.push_back(clicks().activate);
      }
      if (event.xbutton.button == Button3 && clicks().popUpMenu) {
        const int x = event.xbutton.x_root;
        const int y = event.xbutton.y_root;
        pending_.push_back([this, x, y] { clicks().popUpMenu(x, y); });
      }
      break;
    default:
      break;
  }
}
