#include "app/linux/InputBackends.h"

#include <cstdlib>

#include "platform/x11/X11KeyReleaser.h"

namespace {

// XTest, on the X server's own keyboard.
class X11Input : public InputBackend {
 public:
  explicit X11Input(X11Desktop& desktop) : desktop_(desktop) {}
  KeySender& keys() override { return desktop_.keyboard; }

 private:
  X11Desktop& desktop_;
};

// The X display is the window's too: where it cannot be opened, the program says so then.
std::optional<std::string> X11WhyNot() {
  return std::nullopt;
}

const InputBackendEntry kBackends[] = {
    {"x11", X11WhyNot,
     [](X11Desktop& desktop) -> std::unique_ptr<InputBackend> {
       return std::make_unique<X11Input>(desktop);
     },
     OpenX11KeyReleaser},
};

}  // namespace

std::span<const InputBackendEntry> InputBackendTable() {
  return kBackends;
}

std::vector<InputOffer> InputOffers() {
  std::vector<InputOffer> offers;
  for (const InputBackendEntry& entry : kBackends) {
    offers.push_back({std::string(entry.name), entry.whyNot(), entry.forWayland});
  }
  return offers;
}

bool InWaylandSession() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display && *display;
}
