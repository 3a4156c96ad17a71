#include "platform/wayland/WlrootsKeyReleaser.h"

#include "keys/PhysicalKeys.h"
#include "keys/XKeycodes.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WlrootsKeyboard.h"

namespace {

// How long the compositor may take to confirm it has the releases before the guard ends.
constexpr int kConfirmMs = 1000;

class WlrootsReleaser : public KeyReleaser {
 public:
  WlrootsReleaser(std::unique_ptr<WaylandConnection> connection,
                  std::unique_ptr<HeldKeyRecord> scratch, std::unique_ptr<WlrootsKeyboard> keyboard)
      : connection_(std::move(connection)),
        scratch_(std::move(scratch)),
        keyboard_(std::move(keyboard)) {}
  ~WlrootsReleaser() override {
    keyboard_->clearModifiers();
    connection_->sync(kConfirmMs);
  }
  WlrootsReleaser(const WlrootsReleaser&) = delete;
  WlrootsReleaser& operator=(const WlrootsReleaser&) = delete;

  // The record keeps keys by X keycode and buttons by X button, as X11's keyboard keeps them.
  void release(std::uint8_t key) override {
    if (const std::uint16_t inputKey = InputKeyOfXKeycode(key)) {
      keyboard_->sendInputKey(inputKey, true);
    }
  }
  void releaseButton(std::uint8_t button) override {
    if (const std::uint16_t inputButton =
            InputButtonOfVirtualKey(static_cast<std::uint8_t>(VirtualKeyOfXButton(button)))) {
      keyboard_->sendInputButton(inputButton, true);
    }
  }

 private:
  std::unique_ptr<WaylandConnection> connection_;
  // The guard's own keyboard holds nothing for anyone to let go.
  std::unique_ptr<HeldKeyRecord> scratch_;
  std::unique_ptr<WlrootsKeyboard> keyboard_;
};

}  // namespace

std::unique_ptr<KeyReleaser> OpenWlrootsKeyReleaser() {
  auto connection = WaylandConnection::Open();
  if (!connection) return nullptr;
  auto scratch = std::make_unique<HeldKeyRecord>();
  auto keyboard = WlrootsKeyboard::Make(*connection, *scratch);
  if (!keyboard) return nullptr;
  return std::make_unique<WlrootsReleaser>(std::move(connection), std::move(scratch),
                                           std::move(keyboard));
}
