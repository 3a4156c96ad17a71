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
};

// One way Keyhammer's keys reach the programs in front: its name (for --input), whether it can
// serve here, and what it makes.
struct InputBackendEntry {
  std::string_view name;
  // Nothing where it can serve in this session; else why not, and what would let it. Asked of
  // the session's one connection to the compositor (none where it does not answer), which the
  // backend that is made then sends on.
  std::optional<std::string> (*whyNot)(WaylandConnection* compositor);
  // Nothing where it cannot serve after all. What it sends is kept in the record, for the
  // guard.
  std::unique_ptr<InputBackend> (*make)(X11Desktop& desktop, HeldKeyRecord& held,
                                        WaylandConnection* compositor);
  // Where the keys it holds stay held when the program is killed, the guard's releaser for
  // them; none where the system lets them go itself.
  PosixKeyGuard::ReleaserMaker releaser = nullptr;
  // Whether it sends to Wayland's programs: a Wayland session's choice.
  bool forWayland = false;
};

// Every backend, in the order an automatic choice tries them.
std::span<const InputBackendEntry> InputBackendTable();

// The session's one connection to the Wayland compositor; none outside a Wayland session or
// where the compositor does not answer (the window shows on XWayland where there is one).
std::unique_ptr<WaylandConnection> OpenCompositor();

// Each backend as this session offers it.
std::vector<InputOffer> InputOffers(WaylandConnection* compositor);
