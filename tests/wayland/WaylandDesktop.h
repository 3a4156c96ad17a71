// What the Wayland suite reaches of the headless sway it runs in: the compositor's commands,
// a stand-in for the user's keyboard and mouse, and native programs as games would be.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WlrootsKeyboard.h"

struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

// A sway command (swaymsg); whether sway took it.
bool Sway(const std::string& command);

// The user's keyboard and mouse: one virtual keyboard with the standard keymap for the whole
// suite, and a virtual pointer. A keyboard of its own per key, or one with another keymap,
// would garble what XWayland's programs read.
class StandInKeyboard {
 public:
  StandInKeyboard();
  bool ready() const { return keyboard_ != nullptr; }
  // By virtual-key code, as the scenarios name keys and buttons; sent at once.
  void press(int vk, bool up);
  // A key by its Linux input code.
  void pressInput(std::uint16_t key, bool up);

 private:
  HeldKeyRecord held_;
  std::unique_ptr<WaylandConnection> connection_;
  std::unique_ptr<WlrootsKeyboard> keyboard_;
};

// A second keyboard of the user's, of another layout (plugged in, or one the desktop switched
// to): a virtual keyboard with the standard keymap of that XKB layout.
class KeyboardWithLayout {
 public:
  explicit KeyboardWithLayout(const char* layout);
  ~KeyboardWithLayout();
  KeyboardWithLayout(const KeyboardWithLayout&) = delete;
  KeyboardWithLayout& operator=(const KeyboardWithLayout&) = delete;
  bool ready() const { return keyboard_ != nullptr; }
  // A key by its Linux input code, down and up: the seat types with this keyboard's keymap.
  void tap(std::uint16_t key);

 private:
  std::unique_ptr<WaylandConnection> connection_;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
};

// A native Wayland program with a window of its own that records what it receives, stamped on
// arrival (CLOCK_MONOTONIC ms). Gone with its scope.
class NativeWindow {
 public:
  struct Event {
    enum class Kind { Key, Modifiers, Button, Focus, Keymap } kind;
    // A key's or button's Linux input code; the depressed modifiers' mask; a keymap's layout,
    // 1 for German.
    unsigned code;
    bool down;  // a key or button down, the focus taken
    double ms;
  };

  // Its size as WIDTHxHEIGHT; empty for a small window.
  explicit NativeWindow(const std::string& appId, const std::string& size = "");
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // Its window is mapped.
  bool ready() const;
  // Brings it to the front through the compositor, and waits until it has the keyboard.
  bool focus();
  bool hasFocus() const;
  std::vector<Event> events() const;
  // A key's or button's events, in order.
  std::vector<Event> eventsOf(Event::Kind kind, unsigned code) const;
  void clear();

 private:
  void read(int fd);

  std::string appId_;
  pid_t process_ = -1;
  int input_ = -1;  // the program ends when its standard input closes
  std::thread reader_;
  mutable std::mutex mutex_;
  bool ready_ = false;
  bool focused_ = false;
  std::vector<Event> events_;
};

// A key's or button's presses that arrived at a native program: the times they went down, and
// how long each was held.
struct NativePresses {
  std::vector<double> downs;
  std::vector<double> held;
};
NativePresses PressesOf(const NativeWindow& native, NativeWindow::Event::Kind kind, unsigned code);
// Whether the last event of the key or button was its release.
bool LastIsUp(const NativeWindow& native, NativeWindow::Event::Kind kind, unsigned code);
// The last modifier state the native program was told; nothing before any.
std::optional<unsigned> LastModifiers(const NativeWindow& native);
// The times between each and the next.
std::vector<double> Gaps(const std::vector<double>& times);

// Linux input codes the tests look for.
inline constexpr unsigned kInputEnter = 28, kInputLeftShift = 42, kInputLeftButton = 0x110;
// The standard keymap's modifier masks: Shift, Control and Mod1 (Alt).
inline constexpr unsigned kShiftMask = 1, kControlMask = 4, kAltMask = 8;
