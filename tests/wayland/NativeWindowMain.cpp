// A native Wayland program as a game would be: a window of its own (xdg-shell, app_id given on
// the command line) that records every key, modifier state and pointer button it receives,
// stamped on arrival with the monotonic clock (a key's time on the wire is its sender's).
// Prints a line for each to standard output:
//   ready                      the window is mapped
//   focus 1|0                  it took or lost the keyboard
//   key CODE 1|0 MS            a key (Linux input code) went down or up
//   mods DEPRESSED MS          the modifier state changed
//   button CODE 1|0 MS         a pointer button (Linux input code) went down or up
//   keymap DE MS               a keymap came: 1 where its layout is German, else 0
// Ends when its standard input closes.
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "xdg-shell-client-protocol.h"

namespace {

// Its size: as large as the screen where the test cannot put the pointer over it.
int g_width = 320;
int g_height = 240;

struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* wmBase = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool configured = false;
};

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string Ms() {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", NowMs());
  return text;
}

void OnKeymap(void*, wl_keyboard*, std::uint32_t, int fd, std::uint32_t size) {
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return;
  const std::string text(static_cast<const char*>(mapped),
                         strnlen(static_cast<char*>(mapped), size));
  munmap(mapped, size);
  // The layout's name is its group's: name[Group1]="German".
  const bool german = text.find("=\"German\"") != std::string::npos;
  text.find("+de+") != std::string::npos || text.find("+de\"") != std::string::npos;
  Say(std::string("keymap ") + (german ? "1 " : "0 ") + Ms());
}
void OnEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
  Say("focus 1");
}
void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {
  Say("focus 0");
}
void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
           std::uint32_t state) {
  Say("key " + std::to_string(key) + " " + std::to_string(state) + " " + Ms());
}
void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t,
                 std::uint32_t, std::uint32_t) {
  Say("mods " + std::to_string(depressed) + " " + Ms());
}
void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
const wl_keyboard_listener kKeyboardListener = {OnKeymap, OnEnter,     OnLeave,
                                                OnKey,    OnModifiers, OnRepeatInfo};

void OnPointerEnter(void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
void OnPointerLeave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
void OnMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void OnButton(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
              std::uint32_t state) {
  Say("button " + std::to_string(button) + " " + std::to_string(state) + " " + Ms());
}
void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
// The seat is bound at version 5: no event of a later version comes.
const wl_pointer_listener kPointerListener = {
    OnPointerEnter, OnPointerLeave, OnMotion,   OnButton,       OnAxis,
    OnFrame,        OnAxisSource,   OnAxisStop, OnAxisDiscrete, nullptr};

void OnCapabilities(void*, wl_seat* seat, std::uint32_t capabilities) {
  static wl_keyboard* keyboard = nullptr;
  static wl_pointer* pointer = nullptr;
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard) {
    keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(keyboard, &kKeyboardListener, nullptr);
  }
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer) {
    pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(pointer, &kPointerListener, nullptr);
  }
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmBaseListener = {OnPing};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 5));
    wl_seat_add_listener(globals->seat, &kSeatListener, nullptr);
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    globals->wmBase =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(globals->wmBase, &kWmBaseListener, nullptr);
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// A plain grey window's pixels: a surface has no window before it has a buffer.
wl_buffer* GreyBuffer(wl_shm* shm) {
  const int stride = g_width * 4;
  const int size = stride * g_height;
  const int fd = memfd_create("native-window", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0x80, static_cast<std::size_t>(size));
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, g_width, g_height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

void OnSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* globals = static_cast<Globals*>(data);
  xdg_surface_ack_configure(surface, serial);
  wl_surface_attach(globals->surface, globals->buffer, 0, 0);
  wl_surface_damage(globals->surface, 0, 0, g_width, g_height);
  wl_surface_commit(globals->surface);
  if (!globals->configured) Say("ready");
  globals->configured = true;
}
const xdg_surface_listener kSurfaceListener = {OnSurfaceConfigure};

void OnToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void OnToplevelClose(void*, xdg_toplevel*) {}
// xdg_wm_base is bound at version 1: no event of a later version comes.
const xdg_toplevel_listener kToplevelListener = {OnToplevelConfigure, OnToplevelClose, nullptr,
                                                 nullptr};

}  // namespace

int main(int argc, char** argv) {
  const char* appId = argc > 1 ? argv[1] : "keyhammer-native";
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &g_width, &g_height);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fputs("no Wayland display\n", stderr);
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.compositor || !globals.shm || !globals.wmBase || !globals.seat) {
    std::fputs("the compositor lacks what a window needs\n", stderr);
    return 1;
  }
  globals.buffer = GreyBuffer(globals.shm);
  globals.surface = wl_compositor_create_surface(globals.compositor);
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(globals.wmBase, globals.surface);
  xdg_surface_add_listener(surface, &kSurfaceListener, &globals);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, nullptr);
  xdg_toplevel_set_app_id(toplevel, appId);
  xdg_toplevel_set_title(toplevel, appId);

  wl_surface_commit(globals.surface);

  pollfd watched[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    if (poll(watched, 2, -1) < 0) {
      wl_display_cancel_read(display);
      continue;
    }
    if (watched[0].revents & POLLIN) {
      if (wl_display_read_events(display) < 0) return 1;
    } else {
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) return 1;
    if (watched[1].revents) {
      char byte;
      if (read(STDIN_FILENO, &byte, 1) <= 0) return 0;
    }
  }
}
