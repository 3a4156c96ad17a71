#pragma once

#include <optional>
#include <string>

#include "platform/uinput/UinputDevice.h"

// /dev/uinput itself.
class UinputDeviceNode : public UinputDevice {
 public:
  UinputDeviceNode() = default;
  ~UinputDeviceNode() override;
  UinputDeviceNode(const UinputDeviceNode&) = delete;
  UinputDeviceNode& operator=(const UinputDeviceNode&) = delete;

  bool create(const Setup& setup) override;
  void write(const std::vector<Event>& events) override;

  // Why this program cannot make a device here, and what would let it; nothing where it can.
  static std::optional<std::string> WhyNot();

 private:
  int fd_ = -1;
};
