#include "WaylandDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "../x11/KeyhammerProcess.h"
#include "keys/MouseButtons.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace fs = std::filesystem;

bool Sway(const std::string& command) {
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    execlp("swaymsg", "swaymsg", "--", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

StandInKeyboard::StandInKeyboard() : connection_(WaylandConnection::Open()) {
  if (connection_) keyboard_ = WlrootsKeyboard::Make(*connection_, held_);
  // A keyboard's own keymap is its layout's: the stand-in for the user's never follows the seat.
  if (connection_) connection_->onKeymapChanged(nullptr);
}

void StandInKeyboard::press(int vk, bool up) {
  if (IsMouseButton(vk)) {
    keyboard_->sendButton(static_cast<std::uint8_t>(vk), up);
  } else {
    keyboard_->sendKey(static_cast<std::uint8_t>(vk), up, {});
  }
  // Nothing comes back but errors; read them, so the connection's queue never fills.
  connection_->takeEvents();
}

void StandInKeyboard::pressInput(std::uint16_t key, bool up) {
  keyboard_->sendInputKey(key, up);
  connection_->takeEvents();
}

KeyboardWithLayout::KeyboardWithLayout(const char* layout)
    : connection_(WaylandConnection::Open()) {
  if (!connection_ || !connection_->seat()) return;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  if (!text) return;
  const std::size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
  std::free(text);
  keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
      connection_->bind(zwp_virtual_keyboard_manager_v1_interface, 1));
  if (written && keyboards_) {
    keyboard_ =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, connection_->seat());
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(size));
    connection_->sync(2000);
  }
  if (fd >= 0) close(fd);
}

KeyboardWithLayout::~KeyboardWithLayout() {
  if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
  if (keyboards_) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (connection_) connection_->sync(2000);
}

void KeyboardWithLayout::tap(std::uint16_t key) {
  for (const auto state : {WL_KEYBOARD_KEY_STATE_PRESSED, WL_KEYBOARD_KEY_STATE_RELEASED}) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    zwp_virtual_keyboard_v1_key(
        keyboard_, static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000), key,
        state);
  }
  connection_->sync(2000);
}

NativeWindow::NativeWindow(const std::string& appId, const std::string& size) : appId_(appId) {
  const fs::path helper =
      fs::read_symlink("/proc/self/exe").parent_path() / "keyhammer_native_window";
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  process_ = fork();
  if (process_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    execl(helper.c_str(), helper.c_str(), appId.c_str(), size.empty() ? nullptr : size.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  reader_ = std::thread([this, fd = out[0]] { read(fd); });
  WaitFor([this] { return ready(); });
}

NativeWindow::~NativeWindow() {
  if (input_ >= 0) close(input_);
  if (process_ > 0 && !WaitFor([&] { return waitpid(process_, nullptr, WNOHANG) == process_; })) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
}

void NativeWindow::read(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::lock_guard lock(mutex_);
    Event event{};
    if (kind == "ready") {
      ready_ = true;
    } else if (kind == "focus") {
      words >> event.down;
      focused_ = event.down;
      event.kind = Event::Kind::Focus;
      events_.push_back(event);
    } else if (kind == "key" || kind == "button") {
      event.kind = kind == "key" ? Event::Kind::Key : Event::Kind::Button;
      words >> event.code >> event.down >> event.ms;
      events_.push_back(event);
    } else if (kind == "mods" || kind == "keymap") {
      event.kind = kind == "mods" ? Event::Kind::Modifiers : Event::Kind::Keymap;
      words >> event.code >> event.ms;
      events_.push_back(event);
    }
    line.clear();
  }
  close(fd);
}

bool NativeWindow::ready() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

bool NativeWindow::focus() {
  // Asked again until it has the keyboard: the focus event comes a moment after the command.
  return WaitFor(
      [this] { return hasFocus() || (Sway("[app_id=\"" + appId_ + "\"] focus") && hasFocus()); });
}

bool NativeWindow::hasFocus() const {
  std::lock_guard lock(mutex_);
  return focused_;
}

std::vector<NativeWindow::Event> NativeWindow::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<NativeWindow::Event> NativeWindow::eventsOf(Event::Kind kind, unsigned code) const {
  std::vector<Event> found;
  for (const Event& event : events()) {
    if (event.kind == kind && event.code == code) found.push_back(event);
  }
  return found;
}

void NativeWindow::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

NativePresses PressesOf(const NativeWindow& native, NativeWindow::Event::Kind kind, unsigned code) {
  NativePresses presses;
  for (const NativeWindow::Event& event : native.eventsOf(kind, code)) {
    if (event.down) {
      presses.downs.push_back(event.ms);
    } else if (!presses.downs.empty()) {
      presses.held.push_back(event.ms - presses.downs.back());
    }
  }
  return presses;
}

bool LastIsUp(const NativeWindow& native, NativeWindow::Event::Kind kind, unsigned code) {
  const auto events = native.eventsOf(kind, code);
  return !events.empty() && !events.back().down;
}

std::optional<unsigned> LastModifiers(const NativeWindow& native) {
  const auto events = native.events();
  const auto last =
      std::find_if(events.rbegin(), events.rend(), [](const NativeWindow::Event& event) {
        return event.kind == NativeWindow::Event::Kind::Modifiers;
      });
  if (last == events.rend()) return std::nullopt;
  return last->code;
}

std::vector<double> Gaps(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}
