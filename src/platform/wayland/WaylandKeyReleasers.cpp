#include "platform/wayland/WaylandKeyReleasers.h"

#include "platform/wayland/KdeFakeInput.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WlrootsKeyboard.h"

namespace {

// How long the compositor may take to confirm it has the releases before the guard ends.
constexpr int kConfirmMs = 1000;

template <typename Sender>
class InputCodeReleaser : public KeyReleaser {
 public:
  InputCodeReleaser(std::unique_ptr<WaylandConnection> connection,
                    std::unique_ptr<HeldKeyRecord> scratch, std::unique_ptr<Sender> sender)
      : connection_(std::move(connection)),
        scratch_(std::move(scratch)),
        sender_(std::move(sender)) {}
  ~InputCodeReleaser() override {
    // Where the compositor keeps the modifier state apart from the keys, it is cleared too.
    if constexpr (requires { sender_->clearModifiers(); }) sender_->clearModifiers();
    connection_->sync(kConfirmMs);
  }
  InputCodeReleaser(const InputCodeReleaser&) = delete;
  InputCodeReleaser& operator=(const InputCodeReleaser&) = delete;

  void release(std::uint8_t key) override { sender_->sendInputKey(key, true); }
  void releaseButton(std::uint8_t button) override {
    sender_->sendInputButton(InputButtonOfHeldButton(button), true);
  }

 private:
  std::unique_ptr<WaylandConnection> connection_;
  // The guard's own sender holds nothing for anyone to let go.
  std::unique_ptr<HeldKeyRecord> scratch_;
  std::unique_ptr<Sender> sender_;
};

template <typename Sender>
std::unique_ptr<KeyReleaser> OpenReleaser() {
  auto connection = WaylandConnection::Open();
  if (!connection) return nullptr;
  auto scratch = std::make_unique<HeldKeyRecord>();
  auto sender = Sender::Make(*connection, *scratch);
  if (!sender) return nullptr;
  return std::make_unique<InputCodeReleaser<Sender>>(std::move(connection), std::move(scratch),
                                                     std::move(sender));
}

}  // namespace

std::unique_ptr<KeyReleaser> OpenWlrootsKeyReleaser() {
  return OpenReleaser<WlrootsKeyboard>();
}

std::unique_ptr<KeyReleaser> OpenKdeKeyReleaser() {
  return OpenReleaser<KdeFakeInput>();
}
