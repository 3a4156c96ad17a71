#pragma once

#include <optional>
#include <string>

#include "platform/uinput/UinputDevice.h"

// /dev/uinput itself.
class LinuxUinputDevice : public UinputDevice {
 public:
  LinuxUinputDevice() = default;
  ~LinuxUinputDevice() override;
  LinuxUinputDevice(const LinuxUinputDevice&) = delete;
  LinuxUinputDevice& operator=(const LinuxUinputDevice&) = delete;

  bool create(const Setup& setup) override;
  void write(const std::vector<Event>& events) override;

  // Why this program cannot make a device here, and what would let it; nothing where it can.
  static std::optional<std::string> WhyNot();

 private:
  int fd_ = -1;
};
