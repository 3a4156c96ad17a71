#pragma once

#include <memory>

#include "platform/evdev/EvdevSender.h"
#include "platform/libei/LibeiHolder.h"

// Keys and buttons through an EIS server (gamescope's, or a desktop's reached through its
// portal): each press and each release on its way to the holder of the connection, which lets
// go of them itself when the program goes, however it goes.
class LibeiKeyboard : public EvdevSender {
 public:
  explicit LibeiKeyboard(std::unique_ptr<LibeiHolder> holder)
      : EvdevSender(nullptr), holder_(std::move(holder)) {}

 protected:
  void emitKey(std::uint16_t key, bool up) override { holder_->send(key, false, up); }
  void emitButton(std::uint16_t button, bool up) override { holder_->send(button, true, up); }

 private:
  std::unique_ptr<LibeiHolder> holder_;
};
