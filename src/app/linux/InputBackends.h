#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/InputChoice.h"
#include "platform/posix/PosixKeyGuard.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/x11/X11Desktop.h"
#include "ports/Keyboard.h"

// The ports an input backend serves: the keys and buttons it sends. Key state, key events and
// the window in front come from the X server the window shows on.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual KeySender& keys() = 0;
  // The compositor connection the loop reads and writes for it, where it has one.
  virtual WaylandConnection* wayland() { return nullptr; }
};

// One way Keyhammer's keys reach the programs in front: its name (for --input), whether it can
// serve here, and what it makes.
struct InputBackendEntry {
  std::string_view name;
  // Nothing where it can serve in this session; else why not, and what would let it.
  std::optional<std::string> (*whyNot)();
  // Nothing where it cannot serve after all (the compositor went meanwhile). What it sends is
  // kept in the record, for the guard.
  std::unique_ptr<InputBackend> (*make)(X11Desktop& desktop, HeldKeyRecord& held);
  // Where the keys it holds stay held when the program is killed, the guard's releaser for
  // them; none where the system lets them go itself.
  PosixKeyGuard::ReleaserMaker releaser = nullptr;
  // Whether it sends to Wayland's programs: a Wayland session's choice.
  bool forWayland = false;
};

// Every backend, in the order an automatic choice tries them.
std::span<const InputBackendEntry> InputBackendTable();

// Each backend as this session offers it.
std::vector<InputOffer> InputOffers();
// Whether the desktop is a Wayland session whose compositor answers (the window then shows on
// XWayland).
bool InWaylandSession();
