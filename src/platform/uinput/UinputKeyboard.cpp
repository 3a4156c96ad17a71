/*
 * Collects the input codes of virtual keys 1 to 255 into one setup, has the device created with
 * it, and then sends each key or button change as a pair of events. The set of codes is fixed at
 * creation.
 */
#include "platform/uinput/UinputKeyboard.h"

#include <linux/input-event-codes.h>

#include <algorithm>

#include "keys/PhysicalKeys.h"

std::unique_ptr<UinputKeyboard> UinputKeyboard::Make(std::unique_ptr<UinputDevice> device) {
  if (!device || !device->create(DeviceSetup())) return nullptr;
  return std::unique_ptr<UinputKeyboard>(new UinputKeyboard(std::move(device)));
}

UinputDevice::Setup UinputKeyboard::DeviceSetup() {
  UinputDevice::Setup setup{"Keyhammer virtual keyboard", {}, true};
  for (std::int32_t virtualKey = 1; virtualKey < 256; ++virtualKey) {
    for (std::uint16_t key : InputKeysOfVirtualKey(virtualKey)) setup.keys.push_back(key);
    if (const std::uint16_t button =
            InputButtonOfVirtualKey(static_cast<std::uint8_t>(virtualKey))) {
      setup.keys.push_back(button);
    }
  }
  // Two virtual keys may share a code, and unique drops only equal neighbours, hence the sort:
  // {42, 30, 42} becomes {30, 42, 42}, then {30, 42}.
  std::sort(setup.keys.begin(), setup.keys.end());
  setup.keys.erase(std::unique(setup.keys.begin(), setup.keys.end()), setup.keys.end());
  return setup;
}

// Each key or button in a report of its own, as a keyboard reports it.
void UinputKeyboard::emit(std::uint16_t code, bool up) {
  // The SYN_REPORT closes the report: readers take the key change as complete only when it
  // arrives.
  device_->write({{EV_KEY, code, up ? 0 : 1}, {EV_SYN, SYN_REPORT, 0}});
}
