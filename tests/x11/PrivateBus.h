// A session bus of a test's own, for the stand-ins of what a desktop offers on it.
#pragma once

#include <sys/types.h>
#include <systemd/sd-bus.h>

#include <string>

// A dbus-daemon of the test's own, gone with its scope.
class PrivateBus {
 public:
  PrivateBus();
  // The daemon ends up as the driver's child (the driver is the subreaper): it is reaped here.
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& address() const { return address_; }
  // The bus ends at once, as one whose session broke.
  void end();

 private:
  std::string address_;
  pid_t pid_ = -1;
};

// A client of that bus, for a stand-in and for the calls a desktop makes; none where it cannot
// connect.
sd_bus* Connect(const std::string& address);
