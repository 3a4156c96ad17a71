#pragma once

#include <memory>

#include "platform/evdev/EvdevSender.h"
#include "platform/uinput/UinputDevice.h"

// Keys and buttons as a keyboard and mouse of the kernel's, made once at start: they reach
// every program under every compositor (and X too), as the physical keyboard's do; the
// compositor keeps the modifier state from the keys themselves.
class UinputKeyboard : public EvdevSender {
 public:
  // Nothing where the device cannot be made.
  static std::unique_ptr<UinputKeyboard> Make(std::unique_ptr<UinputDevice> device);

  // What the device is made with: every key of the key table and the five buttons.
  static UinputDevice::Setup DeviceSetup();

 protected:
  void emitKey(std::uint16_t key, bool up) override { emit(key, up); }
  void emitButton(std::uint16_t button, bool up) override { emit(button, up); }

 private:
  // The kernel lets go of what the device holds when it goes: nothing to record.
  explicit UinputKeyboard(std::unique_ptr<UinputDevice> device)
      : EvdevSender(nullptr), device_(std::move(device)) {}
  void emit(std::uint16_t code, bool up);

  std::unique_ptr<UinputDevice> device_;
};
