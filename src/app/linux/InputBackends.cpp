/*
 * Holds the table of ways to send keys and the classes behind it. A session opens its compositor
 * connection once, asks each entry's whyNot through InputOffers, and calls make on the one entry
 * chosen, passing the same connection. Each backend then hands out its sender through keys(). The
 * whyNot functions only explain; a make that can fail checks again and returns null, so a caller
 * has to handle both.
 */
#include "app/linux/InputBackends.h"

#include <cstdlib>

#include "platform/libei/LibeiKeyboard.h"
#include "platform/libei/LibeiLibrary.h"
#include "platform/uinput/UinputDeviceNode.h"
#include "platform/uinput/UinputKeyboard.h"
#include "platform/wayland/KdeFakeInput.h"
#include "platform/wayland/WaylandKeyReleasers.h"
#include "platform/wayland/WlrootsKeyboard.h"
#include "platform/x11/X11KeyReleaser.h"

namespace {

// XTest, on the X server's own keyboard.
class X11Input : public InputBackend {
 public:
  // Keeps a reference only: the desktop has to outlive this backend, and the sender handed out is
  // the desktop's own keyboard.
  explicit X11Input(X11Desktop& desktop) : desktop_(desktop) {}
  KeySender& keys() override { return desktop_.keyboard; }

 private:
  X11Desktop& desktop_;
};

// The X display is the window's too: where it cannot be opened, the program says so then.
std::optional<std::string> X11WhyNot(WaylandConnection*) {
  return std::nullopt;
}

bool EnvironmentNames(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable set to an empty string counts as not set.
  return value && *value;
}

bool WaylandDisplayNamed() {
  return EnvironmentNames("WAYLAND_DISPLAY");
}

// Tells apart the two cases in which OpenCompositor gives null: no display named, or one that does
// not answer. An empty result also promises the callers below that compositor is not null, which
// they rely on when they dereference it.
std::optional<std::string> NoCompositor(WaylandConnection* compositor) {
  if (!WaylandDisplayNamed()) return "not a Wayland session (WAYLAND_DISPLAY is not set)";
  if (!compositor) return "the Wayland compositor does not answer";
  return std::nullopt;
}

// A sender on the session's connection to the compositor: wlroots' virtual keyboard and
// pointer, KWin's fake input.
template <typename Sender>
class WaylandInput : public InputBackend {
 public:
  static std::unique_ptr<InputBackend> Make(X11Desktop&, HeldKeyRecord& held,
                                            WaylandConnection* compositor) {
    if (!compositor) return nullptr;
    auto sender = Sender::Make(*compositor, held);
    if (!sender) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<InputBackend>(new WaylandInput(std::move(sender)));
  }
  KeySender& keys() override { return *sender_; }

 private:
  explicit WaylandInput(std::unique_ptr<Sender> sender) : sender_(std::move(sender)) {}
  std::unique_ptr<Sender> sender_;
};

std::optional<std::string> WlrootsWhyNot(WaylandConnection* compositor) {
  // Has to come first: the checks after it use the compositor without testing the pointer.
  if (auto none = NoCompositor(compositor)) return none;
  if (!compositor->offers(kVirtualKeyboardProtocol)) {
    return std::string(
        "the compositor offers no virtual keyboard (zwp_virtual_keyboard_v1: sway, Hyprland, "
        "labwc, river and Wayfire have it)");
  }
  // Asked after the protocol, so a compositor lacking both is reported for the missing protocol.
  if (!compositor->seat()) return std::string("the compositor has no seat");
  return std::nullopt;
}

std::optional<std::string> KdeWhyNot(WaylandConnection* compositor) {
  if (auto none = NoCompositor(compositor)) return none;
  if (!compositor->offers(kKdeFakeInputProtocol)) {
    return std::string(
        "the compositor offers this program no fake input (org_kde_kwin_fake_input: KWin gives "
        "it to programs whose desktop entry names it; README: Wayland)");
  }
  return std::nullopt;
}

// An EIS server's keyboard and buttons: gamescope names its server to the programs it starts
// (LIBEI_SOCKET).
class LibeiInput : public InputBackend {
 public:
  static std::unique_ptr<InputBackend> Make(X11Desktop&, HeldKeyRecord&, WaylandConnection*) {
    const auto library = LibeiLibrary::Load();
    if (!library) return nullptr;
    auto holder = LibeiHolder::Start(*library);
    // LibeiWhyNot looks only at the library and the variable, so starting the holder can still
    // fail here. Null then makes the program end with a message; it does not go on to the next
    // backend.
    if (!holder) return nullptr;
    return std::unique_ptr<InputBackend>(
        new LibeiInput(std::make_unique<LibeiKeyboard>(std::move(holder))));
  }
  KeySender& keys() override { return *keyboard_; }

 private:
  explicit LibeiInput(std::unique_ptr<LibeiKeyboard> keyboard) : keyboard_(std::move(keyboard)) {}
  std::unique_ptr<LibeiKeyboard> keyboard_;
};

std::optional<std::string> LibeiWhyNot(WaylandConnection*) {
  // The library is asked about before the socket, so with both missing the reason given is the
  // library's.
  if (auto missing = LibeiLibrary::WhyNot()) return missing;
  if (!EnvironmentNames("LIBEI_SOCKET")) {
    return std::string("no EIS server is named to this program (LIBEI_SOCKET: gamescope sets it)");
  }
  return std::nullopt;
}

// A keyboard and mouse of the kernel's: every program under every compositor, X's too. The
// kernel lets go of what the device holds when the program ends, however it ends.
class UinputInput : public InputBackend {
 public:
  static std::unique_ptr<InputBackend> Make(X11Desktop&, HeldKeyRecord&, WaylandConnection*) {
    auto keyboard = UinputKeyboard::Make(std::make_unique<UinputDeviceNode>());
    if (!keyboard) return nullptr;
    return std::unique_ptr<InputBackend>(new UinputInput(std::move(keyboard)));
  }
  KeySender& keys() override { return *keyboard_; }

 private:
  explicit UinputInput(std::unique_ptr<UinputKeyboard> keyboard) : keyboard_(std::move(keyboard)) {}
  std::unique_ptr<UinputKeyboard> keyboard_;
};

// A choice is an index into this array, so entries and offers have to keep the same order. An
// entry with a null releaser gets no guard process, and its held keys go into a plain record
// instead. The last entry leaves forWayland at its default, false.
const InputBackendEntry kBackends[] = {
    {"wlroots", WlrootsWhyNot, WaylandInput<WlrootsKeyboard>::Make, OpenWlrootsKeyReleaser, true},
    {"kde", KdeWhyNot, WaylandInput<KdeFakeInput>::Make, OpenKdeKeyReleaser, true},
    // The holder of its connection lets go of what it pressed: no guard.
    {"libei", LibeiWhyNot, LibeiInput::Make, nullptr, true},
    {"uinput", [](WaylandConnection*) { return UinputDeviceNode::WhyNot(); }, UinputInput::Make,
     nullptr, true},
    {"x11", X11WhyNot,
     [](X11Desktop& desktop, HeldKeyRecord&, WaylandConnection*) -> std::unique_ptr<InputBackend> {
       return std::make_unique<X11Input>(desktop);
     },
     OpenX11KeyReleaser},
};

}  // namespace

std::span<const InputBackendEntry> InputBackendTable() {
  // The array is static, so a pointer to an entry stays valid for the whole run; main keeps one.
  return kBackends;
}

std::unique_ptr<WaylandConnection> OpenCompositor() {
  return WaylandDisplayNamed() ? WaylandConnection::Open() : nullptr;
}

std::vector<InputOffer> InputOffers(WaylandConnection* compositor) {
  std::vector<InputOffer> offers;
  for (const InputBackendEntry& entry : kBackends) {
    // Entries that cannot serve are listed too, with their reason. Skipping one would shift the
    // indexes: "uinput" is 3 here and in the table, but would become 2 if "libei" were left out.
    offers.push_back({std::string(entry.name), entry.whyNot(compositor), entry.forWayland});
  }
  return offers;
}
