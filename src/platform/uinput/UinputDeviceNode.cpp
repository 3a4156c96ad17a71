/*
 * Opens /dev/uinput, declares what the device can send, creates it, and then passes events to the
 * kernel as input_event records on the same descriptor. create() has to succeed before write() is
 * of use, and the descriptor stays open as long as the device is wanted.
 */
#include "platform/uinput/UinputDeviceNode.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kDevice = "/dev/uinput";
}  // namespace

UinputDeviceNode::~UinputDeviceNode() {
  if (fd_ < 0) return;
  ioctl(fd_, UI_DEV_DESTROY);
  close(fd_);
}

std::optional<std::string> UinputDeviceNode::WhyNot() {
  if (access(kDevice, W_OK) == 0) return std::nullopt;
  if (errno == ENOENT)
    return std::string("there is no /dev/uinput (the uinput module: modprobe uinput)");
  return std::string(
      "this user cannot write to /dev/uinput: install steam-devices, or the udev rule in "
      "/usr/share/doc/keyhammer/examples (README: Wayland)");
}

bool UinputDeviceNode::create(const Setup& setup) {
  fd_ = open(kDevice, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return false;
  // The kernel drops events whose type or code was not enabled before UI_DEV_CREATE, so all of
  // them are declared first. Once one ioctl fails, `made` stays false and the later ones are
  // skipped.
  bool made = ioctl(fd_, UI_SET_EVBIT, EV_KEY) == 0;
  for (std::uint16_t key : setup.keys) made = made && ioctl(fd_, UI_SET_KEYBIT, key) == 0;
  if (setup.pointer) {
    made = made && ioctl(fd_, UI_SET_EVBIT, EV_REL) == 0 && ioctl(fd_, UI_SET_RELBIT, REL_X) == 0 &&
           ioctl(fd_, UI_SET_RELBIT, REL_Y) == 0;
  }
  uinput_setup device{};
  device.id.bustype = BUS_VIRTUAL;
  // A name too long for the field is cut to fit and still ends with a NUL.
  std::snprintf(device.name, sizeof device.name, "%s", setup.name.c_str());
  made = made && ioctl(fd_, UI_DEV_SETUP, &device) == 0 && ioctl(fd_, UI_DEV_CREATE) == 0;
  if (!made) {
    // With fd_ back at -1, the destructor does not try to destroy a device that was never created.
    close(fd_);
    fd_ = -1;
  }
  return made;
}

void UinputDeviceNode::write(const std::vector<Event>& events) {
  // One record for each event, all passed in a single write: a key press and its SYN_REPORT go as
  // two records together.
  std::vector<input_event> raw(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    raw[i].type = events[i].type;
    raw[i].code = events[i].code;
    raw[i].value = events[i].value;
  }
  // The kernel takes a device's events at once; one it refuses is lost, never waited for.
  [[maybe_unused]] const ssize_t written =
      ::write(fd_, raw.data(), raw.size() * sizeof(input_event));
}
