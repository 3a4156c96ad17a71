// The icon in the notification area, from outside: as a StatusNotifierItem on a private session
// bus with a stand-in watcher, and docked in a real XEmbed tray (trayer).
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "PrivateBus.h"
#include "X11Driver.h"

#include <FL/Fl.H>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/KeyhammerPicture.h"

namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kMenuInterface = "com.canonical.dbusmenu";
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x707070;

// The window's lit colour, as FLTK has it, and the darker frame around it.
std::uint32_t LitColour() {
  unsigned char red, green, blue;
  Fl::get_color(FL_SELECTION_COLOR, red, green, blue);
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

std::uint32_t Darker(std::uint32_t rgb) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) out |= (((rgb >> shift) & 0xFF) * 5 / 8) << shift;
  return out;
}

// What the icon shows in its middle (the key's face) and on the indicator's bar left of it.
struct IconColours {
  std::uint32_t centre = 0;
  std::uint32_t bar = 0;
  bool operator==(const IconColours&) const = default;
};

std::string Describe(const IconColours& colours) {
  char text[64];
  std::snprintf(text, sizeof text, "centre %06x bar %06x", colours.centre, colours.bar);
  return text;
}

// The bar's column in a picture of this size.
int BarX(int size) {
  return size * kBarCentre[0] / 64;
}

// A StatusNotifierWatcher of a few lines: it records every item registered with it.
class StandInWatcher {
 public:
  explicit StandInWatcher(const std::string& address) : bus_(Connect(address)) {
    static const sd_bus_vtable kWatcher[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", OnRegister, 0),
        SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", OnHost, 0),
        SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", GetTrue, 0, 0),
        SD_BUS_PROPERTY("ProtocolVersion", "i", GetZero, 0, 0),
        SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
        SD_BUS_VTABLE_END};
    if (!bus_) return;
    sd_bus_add_object_vtable(bus_, nullptr, "/StatusNotifierWatcher",
                             "org.kde.StatusNotifierWatcher", kWatcher, this);
    start();
  }
  ~StandInWatcher() { sd_bus_flush_close_unref(bus_); }
  StandInWatcher(const StandInWatcher&) = delete;
  StandInWatcher& operator=(const StandInWatcher&) = delete;

  sd_bus* bus() const { return bus_; }
  // Takes the watcher's name: a shell that starts.
  void start() { sd_bus_request_name(bus_, "org.kde.StatusNotifierWatcher", 0); }
  // Gives the name up: a shell that ends.
  void stop() { sd_bus_release_name(bus_, "org.kde.StatusNotifierWatcher"); }
  // Answers what has come; called while a test waits.
  void pump() {
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    sd_bus_flush(bus_);
  }
  bool waitForItems(std::size_t count) {
    return WaitFor(
        [&] {
          pump();
          return items.size() >= count;
        },
        5000);
  }

  std::vector<std::string> items;  // every service registered, in order

 private:
  static int OnRegister(sd_bus_message* message, void* data, sd_bus_error*) {
    const char* service = nullptr;
    if (sd_bus_message_read(message, "s", &service) >= 0) {
      static_cast<StandInWatcher*>(data)->items.push_back(service);
    }
    return sd_bus_reply_method_return(message, "");
  }
  static int OnHost(sd_bus_message* message, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(message, "");
  }
  static int GetTrue(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                     sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 1);
  }
  static int GetZero(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                     sd_bus_error*) {
    return sd_bus_message_append(reply, "i", 0);
  }

  sd_bus* bus_;
};

bool HasOwner(sd_bus* bus, const std::string& name) {
  sd_bus_message* reply = nullptr;
  int owned = 0;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "NameHasOwner", nullptr, &reply, "s",
                         name.c_str()) >= 0) {
    sd_bus_message_read(reply, "b", &owned);
  }
  sd_bus_message_unref(reply);
  return owned != 0;
}

// The item's picture of this size, read as a host reads it.
IconColours PixmapColours(sd_bus* bus, const std::string& service, int size) {
  sd_bus_message* reply = nullptr;
  IconColours colours;
  if (sd_bus_get_property(bus, service.c_str(), kItemPath, kItemInterface, "IconPixmap", nullptr,
                          &reply, "a(iiay)") < 0) {
    return colours;
  }
  sd_bus_message_enter_container(reply, 'a', "(iiay)");
  while (sd_bus_message_enter_container(reply, 'r', "iiay") > 0) {
    int width = 0, height = 0;
    const void* bytes = nullptr;
    std::size_t length = 0;
    sd_bus_message_read(reply, "ii", &width, &height);
    sd_bus_message_read_array(reply, 'y', &bytes, &length);
    sd_bus_message_exit_container(reply);
    if (width != size || length != static_cast<std::size_t>(width * height * 4)) continue;
    // ARGB in network byte order.
    const auto* argb = static_cast<const unsigned char*>(bytes);
    const auto rgbAt = [&](int x, int y) {
      const unsigned char* pixel = argb + (static_cast<std::size_t>(y) * width + x) * 4;
      return (std::uint32_t{pixel[1]} << 16) | (std::uint32_t{pixel[2]} << 8) | pixel[3];
    };
    colours = {rgbAt(size / 2, size / 2), rgbAt(BarX(size), size / 2)};
  }
  sd_bus_message_unref(reply);
  return colours;
}

std::string ToolTipTitle(sd_bus* bus, const std::string& service) {
  sd_bus_message* reply = nullptr;
  std::string title;
  if (sd_bus_get_property(bus, service.c_str(), kItemPath, kItemInterface, "ToolTip", nullptr,
                          &reply, "(sa(iiay)ss)") >= 0) {
    const char* icon = nullptr;
    const char* text = nullptr;
    sd_bus_message_enter_container(reply, 'r', "sa(iiay)ss");
    sd_bus_message_read(reply, "s", &icon);
    sd_bus_message_skip(reply, "a(iiay)");
    if (sd_bus_message_read(reply, "s", &text) >= 0) title = text;
  }
  sd_bus_message_unref(reply);
  return title;
}

// The menu's lines as the host gets them: each id with its label (a separator has none).
std::vector<std::pair<int, std::string>> MenuLabels(sd_bus* bus, const std::string& service) {
  sd_bus_message* reply = nullptr;
  std::vector<std::pair<int, std::string>> lines;
  if (sd_bus_call_method(bus, service.c_str(), kMenuPath, kMenuInterface, "GetLayout", nullptr,
                         &reply, "iias", 0, -1, 0) < 0) {
    return lines;
  }
  std::uint32_t revision = 0;
  int root = 0;
  sd_bus_message_read(reply, "u", &revision);
  sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
  sd_bus_message_read(reply, "i", &root);
  sd_bus_message_skip(reply, "a{sv}");
  sd_bus_message_enter_container(reply, 'a', "v");
  while (sd_bus_message_enter_container(reply, 'v', "(ia{sv}av)") > 0) {
    int id = 0;
    std::string label;
    sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
    sd_bus_message_read(reply, "i", &id);
    sd_bus_message_enter_container(reply, 'a', "{sv}");
    while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
      const char* key = nullptr;
      sd_bus_message_read(reply, "s", &key);
      const char* text = nullptr;
      if (std::strcmp(key, "label") == 0 && sd_bus_message_read(reply, "v", "s", &text) >= 0) {
        label = text;
      } else {
        sd_bus_message_skip(reply, "v");
      }
      sd_bus_message_exit_container(reply);
    }
    sd_bus_message_exit_container(reply);
    sd_bus_message_skip(reply, "av");
    sd_bus_message_exit_container(reply);
    sd_bus_message_exit_container(reply);
    lines.push_back({id, label});
  }
  sd_bus_message_unref(reply);
  return lines;
}

int MenuIdOf(const std::vector<std::pair<int, std::string>>& lines, const std::string& label) {
  for (const auto& [id, text] : lines) {
    if (text == label) return id;
  }
  return -1;
}

// Whether the keyboard's focus is on the window or inside it.
bool HasInputFocus(Window window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(g_display, &focus, &revert);
  while (focus && focus != PointerRoot && focus != window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(g_display, focus, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root) return false;
    focus = parent;
  }
  return focus == window;
}

bool Viewable(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(g_display, window, &attributes) && attributes.map_state == IsViewable;
}

class TrayOnBus : public KeyhammerX11 {
 protected:
  void SetUp() override {
    KeyhammerX11::SetUp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_FALSE(bus_->address().empty()) << "no private bus";
    watcher_ = std::make_unique<StandInWatcher>(bus_->address());
    ASSERT_TRUE(watcher_->bus());
  }
  // The bus goes before the driver counts the processes left.
  void TearDown() override {
    watcher_.reset();
    bus_.reset();
    KeyhammerX11::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> environment() const {
    return {{"DBUS_SESSION_BUS_ADDRESS", bus_->address()}};
  }
  bool pixmapShows(const std::string& service, const IconColours& colours) {
    return WaitFor(
        [&] {
          watcher_->pump();
          return PixmapColours(watcher_->bus(), service, 22) == colours;
        },
        3000);
  }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<StandInWatcher> watcher_;
};

TEST_F(TrayOnBus, TheItemShowsTheStateAndServesItsHost) {
  WindowManager manager;
  ASSERT_TRUE(manager.running());
  writeConf("[Options]\nTray=1\n");
  Keyhammer app(dir_, {}, environment());
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(watcher_->waitForItems(1)) << "no item registered";
  const std::string item = watcher_->items.front();
  EXPECT_EQ(item.rfind("org.kde.StatusNotifierItem-", 0), 0u) << item;
  sd_bus* host = watcher_->bus();

  const IconColours paused{kWhite, kGrey};
  const IconColours running{LitColour(), Darker(LitColour())};
  EXPECT_TRUE(pixmapShows(item, paused)) << Describe(PixmapColours(host, item, 22));
  EXPECT_EQ(ToolTipTitle(host, item), "Keyhammer [休止中]");
  g_recorder->clear();
  PressCheckKey(app);
  EXPECT_TRUE(pixmapShows(item, running)) << Describe(PixmapColours(host, item, 22));
  EXPECT_EQ(ToolTipTitle(host, item), "Keyhammer [連打中]");
  // The run's first press: the program has seen the check key's release.
  EXPECT_TRUE(WaitFor([] { return !DownTimes(Keycode(13)).empty(); }, 3000));
  PressCheckKey(app);
  EXPECT_TRUE(pixmapShows(item, paused)) << Describe(PixmapColours(host, item, 22));

  // Activate (a left click in the host) brings the minimised window back.
  XIconifyWindow(g_display, app.window(), DefaultScreen(g_display));
  XFlush(g_display);
  ASSERT_TRUE(WaitFor([&] { return !Viewable(app.window()); }, 3000));
  ASSERT_GE(sd_bus_call_method(host, item.c_str(), kItemPath, kItemInterface, "Activate", nullptr,
                               nullptr, "ii", 0, 0),
            0);
  EXPECT_TRUE(WaitFor(
      [&] { return Viewable(app.window()) && WindowManager::ActiveWindow() == app.window(); },
      3000))
      << "the window did not come back";

  // The menu, as a host reads it and clicks its lines.
  const auto lines = MenuLabels(host, item);
  const int start = MenuIdOf(lines, "連打開始");
  ASSERT_GT(start, 0) << "no start line";
  EXPECT_GT(MenuIdOf(lines, "ウィンドウを表示"), 0);
  EXPECT_GT(MenuIdOf(lines, "通知領域にアイコンを表示"), 0);
  const int exit = MenuIdOf(lines, "終了");
  ASSERT_GT(exit, 0) << "no exit line";
  ASSERT_GE(sd_bus_call_method(host, item.c_str(), kMenuPath, kMenuInterface, "Event", nullptr,
                               nullptr, "isvu", start, "clicked", "i", 0, 0u),
            0);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000));
  EXPECT_TRUE(pixmapShows(item, running));
  EXPECT_EQ(MenuIdOf(MenuLabels(host, item), "連打停止"), start) << "the line says what it does";

  // The shell restarts: the item is registered again with the new watcher.
  watcher_->stop();
  watcher_->pump();
  watcher_->start();
  EXPECT_TRUE(watcher_->waitForItems(2)) << "not registered again";

  // Its last line ends the program, and the item goes from the bus.
  ASSERT_GE(sd_bus_call_method(host, item.c_str(), kMenuPath, kMenuInterface, "Event", nullptr,
                               nullptr, "isvu", exit, "clicked", "i", 0, 0u),
            0);
  EXPECT_TRUE(app.exited(5000));
  EXPECT_FALSE(HasOwner(host, item));
  EXPECT_FALSE(AnyModifierKeyDown());
  EXPECT_FALSE(KeyDown(13)) << "the run's key was left down";
}

TEST_F(TrayOnBus, WithTheOptionOffNothingReachesTheBus) {
  Keyhammer app(dir_, {}, environment());
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  EXPECT_FALSE(WaitFor(
      [&] {
        watcher_->pump();
        return !watcher_->items.empty();
      },
      1000));
  app.requestClose();
  EXPECT_TRUE(app.exited(5000));
}

// A real XEmbed tray on the test display (Debian's trayer), gone with its scope.
class Trayer {
 public:
  Trayer() {
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
      execlp("trayer", "trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
             "--width", "120", "--height", "24", static_cast<char*>(nullptr));
      _exit(127);
    }
    const Atom selection = XInternAtom(g_display, "_NET_SYSTEM_TRAY_S0", False);
    running_ = WaitFor([&] { return XGetSelectionOwner(g_display, selection) != 0; }, 5000);
  }
  ~Trayer() { stop(); }
  Trayer(const Trayer&) = delete;
  Trayer& operator=(const Trayer&) = delete;
  bool running() const { return running_; }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
};

// The program's icon docked in a tray: a window named "Keyhammer" of class "keyhammer" inside
// another window, shown; none where there is no such window.
std::optional<Window> DockedIcon(Window under = 0) {
  if (!under) under = DefaultRootWindow(g_display);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(g_display, under, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (under != root && XGetClassHint(g_display, children[i], &hint)) {
      if (std::strcmp(hint.res_name, "keyhammer") == 0 && Viewable(children[i])) {
        found = children[i];
      }
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    if (!found) found = DockedIcon(children[i]);
  }
  if (children) XFree(children);
  return found;
}

// The colours the icon's window shows, as a host draws it: the picture in its middle.
IconColours DockedColours() {
  const auto icon = DockedIcon();
  if (!icon) return {};
  XWindowAttributes attributes;
  XGetWindowAttributes(g_display, *icon, &attributes);
  XImage* image = XGetImage(g_display, *icon, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return {};
  const int size = std::min(attributes.width, attributes.height);
  const int left = (attributes.width - size) / 2;
  const IconColours colours{
      static_cast<std::uint32_t>(XGetPixel(image, attributes.width / 2, attributes.height / 2)) &
          0xFFFFFF,
      static_cast<std::uint32_t>(XGetPixel(image, left + BarX(size), attributes.height / 2)) &
          0xFFFFFF};
  XDestroyImage(image);
  return colours;
}

bool DockedShows(const IconColours& colours) {
  return WaitFor([&] { return DockedColours() == colours; }, 3000);
}

// A click of this button in the middle of the docked icon.
void ClickIcon(unsigned button) {
  const auto icon = DockedIcon();
  ASSERT_TRUE(icon);
  XWindowAttributes attributes;
  XGetWindowAttributes(g_display, *icon, &attributes);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(g_display, *icon, DefaultRootWindow(g_display), attributes.width / 2,
                        attributes.height / 2, &x, &y, &child);
  XTestFakeMotionEvent(g_display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(g_display, button, True, CurrentTime);
  XTestFakeButtonEvent(g_display, button, False, CurrentTime);
  XFlush(g_display);
}

// The session bus ends under a running program: the icon moves to the XEmbed tray, and the
// program stays idle and answers its keys, its requests and its signals.
TEST_F(TrayOnBus, ALostBusLeavesTheProgramAnsweringWithTheIconInTheTray) {
  Trayer tray;
  ASSERT_TRUE(tray.running()) << "trayer did not start";
  writeConf("[Options]\nTray=1\n");
  Keyhammer app(dir_, {}, environment());
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(watcher_->waitForItems(1)) << "no item registered";
  EXPECT_FALSE(DockedIcon()) << "in the tray while a watcher has the item";

  watcher_.reset();
  bus_->end();
  EXPECT_TRUE(WaitFor([] { return DockedIcon().has_value(); }, 5000))
      << "the icon did not move to the tray";
  // Idle: a loop that spins on the closed connection would take the whole second.
  const double cpuBefore = app.cpuMs();
  const double wallBefore = NowMs();
  ASSERT_TRUE(WaitFor([&] { return NowMs() - wallBefore >= 1000; }, 2000));
  EXPECT_LT(app.cpuMs() - cpuBefore, 300) << "busy after the bus went";

  const Ran status = RunKeyhammer(dir_, {"--status"});
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_EQ(status.out, "paused\n");
  PressCheckKey(app);
  EXPECT_TRUE(DockedShows({LitColour(), Darker(LitColour())})) << Describe(DockedColours());
  app.signal(SIGTERM);
  ASSERT_TRUE(app.exited(5000)) << "SIGTERM was not heard";
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_FALSE(KeyDown(13)) << "the run's key was left down";
}

// No session bus: the program falls back to the XEmbed tray.
const std::vector<std::pair<std::string, std::string>> kNoBus = {
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/keyhammer-test-bus"}};

TEST_F(KeyhammerX11, WithoutABusTheIconDocksInTheTrayAndFollowsTheRun) {
  WindowManager manager;
  ASSERT_TRUE(manager.running());
  Trayer tray;
  ASSERT_TRUE(tray.running()) << "trayer did not start";
  writeConf("[Options]\nTray=1\n");
  Keyhammer app(dir_, {}, kNoBus);
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(WaitFor([] { return DockedIcon().has_value(); }, 5000)) << "not docked";
  const IconColours paused{kWhite, kGrey};
  const IconColours running{LitColour(), Darker(LitColour())};
  EXPECT_TRUE(DockedShows(paused)) << Describe(DockedColours());
  g_recorder->clear();
  PressCheckKey(app);
  EXPECT_TRUE(DockedShows(running)) << Describe(DockedColours());
  EXPECT_TRUE(WaitFor([] { return !DownTimes(Keycode(13)).empty(); }, 3000));
  PressCheckKey(app);
  EXPECT_TRUE(DockedShows(paused)) << Describe(DockedColours());

  // A left click brings the minimised window back.
  XIconifyWindow(g_display, app.window(), DefaultScreen(g_display));
  XFlush(g_display);
  ASSERT_TRUE(WaitFor([&] { return !Viewable(app.window()); }, 3000));
  ClickIcon(1);
  EXPECT_TRUE(WaitFor(
      [&] { return Viewable(app.window()) && WindowManager::ActiveWindow() == app.window(); },
      3000))
      << "the window did not come back";
  // The window manager names the window active before it has moved the focus to it: the focus
  // arriving under an open menu would close it. The user sees the window back; so does the test.
  EXPECT_TRUE(WaitFor([&] { return HasInputFocus(app.window()); }, 3000)) << "no focus";

  // A right click opens the menu; its first line starts a run.
  const int before = OverrideRedirectWindows();
  ClickIcon(3);
  ASSERT_TRUE(WaitFor([&] { return OverrideRedirectWindows() > before; }, 3000)) << "no menu";
  TapKey(40);
  TapKey(13);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000));
  EXPECT_TRUE(DockedShows(running));

  // The tray ends, and another starts: the icon docks in the new one.
  tray.stop();
  EXPECT_TRUE(WaitFor([] { return !DockedIcon(); }, 3000));
  Trayer again;
  ASSERT_TRUE(again.running());
  EXPECT_TRUE(WaitFor([] { return DockedIcon().has_value(); }, 5000)) << "not docked again";
  EXPECT_TRUE(DockedShows(running)) << Describe(DockedColours());

  app.requestClose();
  EXPECT_TRUE(app.exited(5000));
  EXPECT_TRUE(WaitFor([] { return !DockedIcon(); }, 3000)) << "the icon stayed";
  EXPECT_FALSE(KeyDown(13)) << "the run's key was left down";
}

// An XEmbed tray of a few lines on a connection of its own: it takes the tray's selection,
// announces itself, and docks the icon that asks (without keeping it in its save-set, as a tray
// is free to). It can destroy its window with the icon still in it, as a tray that quits tidily
// does.
class StandInTray {
 public:
  StandInTray() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    const Window root = DefaultRootWindow(display_);
    window_ = XCreateSimpleWindow(display_, root, 0, 0, 120, 24, 0, 0, 0x808080);
    XMapWindow(display_, window_);
    const Atom selection = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
    opcode_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
    XSetSelectionOwner(display_, selection, window_, CurrentTime);
    XEvent announce{};
    announce.xclient.type = ClientMessage;
    announce.xclient.window = root;
    announce.xclient.message_type = XInternAtom(display_, "MANAGER", False);
    announce.xclient.format = 32;
    announce.xclient.data.l[0] = CurrentTime;
    announce.xclient.data.l[1] = static_cast<long>(selection);
    announce.xclient.data.l[2] = static_cast<long>(window_);
    XSendEvent(display_, root, False, StructureNotifyMask, &announce);
    XSync(display_, False);
  }
  ~StandInTray() {
    if (display_) XCloseDisplay(display_);
  }
  StandInTray(const StandInTray&) = delete;
  StandInTray& operator=(const StandInTray&) = delete;

  // Takes the dock requests that have come, until an icon is docked.
  bool waitForIcon() {
    return WaitFor(
        [&] {
          while (display_ && XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == opcode_ &&
                event.xclient.data.l[1] == 0) {
              const auto icon = static_cast<Window>(event.xclient.data.l[2]);
              XReparentWindow(display_, icon, window_, 0, 0);
              XMapWindow(display_, icon);
              XSync(display_, False);
              docked_ = true;
            }
          }
          return docked_;
        },
        5000);
  }
  void destroyWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }

 private:
  Display* display_;
  Window window_ = 0;
  Atom opcode_ = 0;
  bool docked_ = false;
};

TEST_F(KeyhammerX11, ATrayThatDestroysItsWindowWithTheIconInItLeavesTheRunGoingOn) {
  StandInTray tray;
  writeConf("[Options]\nTray=1\n");
  Keyhammer app(dir_, {}, kNoBus);
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(tray.waitForIcon()) << "the icon did not ask to dock";
  g_recorder->clear();
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return !DownTimes(Keycode(13)).empty(); }, 3000));

  tray.destroyWindow();
  g_recorder->clear();
  EXPECT_TRUE(WaitFor([] { return DownTimes(Keycode(13)).size() >= 3; }, 3000))
      << "the run did not go on";
  EXPECT_FALSE(app.exited(0)) << "the program ended";
  // The icon waits for the next tray.
  Trayer next;
  ASSERT_TRUE(next.running());
  EXPECT_TRUE(WaitFor([] { return DockedIcon().has_value(); }, 5000)) << "not docked again";

  PressCheckKey(app);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_FALSE(KeyDown(13)) << "the run's key was left down";
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").count("Left"), 1u) << "the position was not written";
}

// With no bus and no tray the option holds and nothing fails; a tray that starts later takes
// the icon.
TEST_F(KeyhammerX11, WithNoTrayTheProgramRunsAndDocksInATrayThatStartsLater) {
  writeConf("[Options]\nTray=1\n");
  Keyhammer app(dir_, {}, kNoBus);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  EXPECT_FALSE(ErrorBox());
  Trayer tray;
  ASSERT_TRUE(tray.running());
  EXPECT_TRUE(WaitFor([] { return DockedIcon().has_value(); }, 5000)) << "not docked";
  EXPECT_TRUE(DockedShows({LitColour(), Darker(LitColour())})) << Describe(DockedColours());
  app.requestClose();
  EXPECT_TRUE(app.exited(5000));
  EXPECT_EQ(ReadConf(dir_ / "conf.ini")["Tray"], "1");
}

}  // namespace
