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

std::optional<std::string> X11WhyNot() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "no X display (DISPLAY is not set)";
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

const InputBackendEntry* InputBackendNamed(std::string_view name) {
  for (const InputBackendEntry& entry : kBackends) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const InputBackendEntry* ChosenInputBackend() {
  for (const InputBackendEntry& entry : kBackends) {
    if (!entry.whyNot()) return &entry;
  }
  return nullptr;
}
