#pragma once

#include <memory>

#include "platform/Keyboard.h"
#include "platform/uinput/UinputDevice.h"

// Keys and buttons as a keyboard and mouse of the kernel's, made once at start: they reach
// every program under every compositor (and X too), as the physical keyboard's do; the
// compositor keeps the modifier state from the keys themselves.
class UinputKeyboard : public KeySender {
 public:
  // Nothing where the device cannot be made.
  static std::unique_ptr<UinputKeyboard> Make(std::unique_ptr<UinputDevice> device);

  void sendKey(std::uint8_t code, bool up, KeyScan scan) override;
  bool sendsPhysicalKeys() const override { return true; }
  void sendButton(std::uint8_t button, bool up) override;

  // What the device is made with: every key of the key table and the five buttons.
  static UinputDevice::Setup DeviceSetup();

 private:
  explicit UinputKeyboard(std::unique_ptr<UinputDevice> device) : device_(std::move(device)) {}
  void send(std::uint16_t code, bool up);

  std::unique_ptr<UinputDevice> device_;
};
