#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A kernel input device made through /dev/uinput: set up once with the keys and buttons it
// has, then fed events. The device goes when its owner closes it, and the kernel lets go of
// every key and button it held then, however the program ended.
class UinputDevice {
 public:
  struct Setup {
    std::string name;
    // The Linux input codes of its keys and buttons.
    std::vector<std::uint16_t> keys;
    // Relative axes make it a mouse too, so its buttons are taken as a pointer's.
    bool pointer = false;
    bool operator==(const Setup&) const = default;
  };
  // One input_event: its type, code and value (the kernel stamps the time).
  struct Event {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
    bool operator==(const Event&) const = default;
  };

  virtual ~UinputDevice() = default;
  // Whether the device was made.
  virtual bool create(const Setup& setup) = 0;
  virtual void write(const std::vector<Event>& events) = 0;
};
