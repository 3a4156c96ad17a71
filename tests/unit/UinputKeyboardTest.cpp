// The uinput backend through its port: /dev/uinput itself is not on the test machines.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uinput/UinputKeyboard.h"

namespace {

using Events = std::vector<UinputDevice::Event>;

// Records what the keyboard asks of the device.
class FakeUinputDevice : public UinputDevice {
 public:
  struct Record {
    std::optional<Setup> setup;
    std::vector<Events> writes;
  };
  FakeUinputDevice(Record& record, bool refuses) : record_(record), refuses_(refuses) {}
  bool create(const Setup& setup) override {
    record_.setup = setup;
    return !refuses_;
  }
  void write(const Events& events) override { record_.writes.push_back(events); }

 private:
  Record& record_;
  bool refuses_;
};

std::unique_ptr<UinputKeyboard> MakeKeyboard(FakeUinputDevice::Record& record,
                                             bool refuses = false) {
  return UinputKeyboard::Make(std::make_unique<FakeUinputDevice>(record, refuses));
}

// One device for the session, with every key the key table can press and the five buttons:
// a key it was not made with would be dropped by the kernel.
TEST(UinputKeyboard, TheDeviceHasEveryKeyAndButtonOnce) {
  FakeUinputDevice::Record record;
  ASSERT_TRUE(MakeKeyboard(record));
  ASSERT_TRUE(record.setup);
  const std::vector<std::uint16_t>& keys = record.setup->keys;
  for (std::uint16_t key :
       {KEY_ENTER, KEY_LEFTSHIFT, KEY_RIGHTSHIFT, KEY_LEFTCTRL, KEY_LEFTALT, KEY_SYSRQ, KEY_A,
        KEY_Z, KEY_F1, KEY_F12, KEY_KPENTER, KEY_ZENKAKUHANKAKU, BTN_LEFT, BTN_RIGHT, BTN_MIDDLE,
        BTN_SIDE, BTN_EXTRA}) {
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
  }
  EXPECT_TRUE(record.setup->pointer) << "the buttons need a pointer";
  EXPECT_FALSE(record.setup->name.empty());
}

TEST(UinputKeyboard, NoDeviceNoKeyboard) {
  FakeUinputDevice::Record record;
  EXPECT_FALSE(MakeKeyboard(record, true));
  EXPECT_FALSE(UinputKeyboard::Make(nullptr));
}

// Each event a report of its own; modifiers are keys like any other, which the compositor
// reads as a keyboard's.
TEST(UinputKeyboard, KeysAndButtonsGoOutAsTheKernelsEvents) {
  FakeUinputDevice::Record record;
  auto keyboard = MakeKeyboard(record);
  ASSERT_TRUE(keyboard);
  keyboard->sendKey(13, false, {});
  keyboard->sendKey(16, false, {});
  keyboard->sendKey(16, true, {});
  keyboard->sendKey(13, true, {});
  keyboard->sendButton(1, false);
  keyboard->sendButton(6, true);
  keyboard->sendKey(7, false, {});  // no key has this code
  keyboard->sendButton(13, false);  // nor is this a button
  const auto report = [](std::uint16_t code, std::int32_t value) {
    return Events{{EV_KEY, code, value}, {EV_SYN, SYN_REPORT, 0}};
  };
  EXPECT_EQ(record.writes, (std::vector<Events>{report(KEY_ENTER, 1), report(KEY_LEFTSHIFT, 1),
                                                report(KEY_LEFTSHIFT, 0), report(KEY_ENTER, 0),
                                                report(BTN_LEFT, 1), report(BTN_EXTRA, 0)}));
  EXPECT_TRUE(keyboard->sendsPhysicalKeys());
}

}  // namespace
