// The step every Linux backend below X11 shares: virtual keys to input codes, and the record of
// what is held in those codes, as the guard reads it back.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstdint>
#include <vector>

#include "guard/HeldKeyRecord.h"
#include "keys/PhysicalKeys.h"
#include "platform/evdev/EvdevSender.h"

namespace {

struct Emitted {
  std::uint16_t code;
  bool up;
  bool button;
  // Whether the record held it while its event left.
  bool recorded;
  bool operator==(const Emitted&) const = default;
};

class RecordingSender : public EvdevSender {
 public:
  RecordingSender(HeldKeyRecord* held) : EvdevSender(held), held_(held) {}
  std::vector<Emitted> emitted;

 protected:
  void emitKey(std::uint16_t key, bool up) override {
    emitted.push_back({key, up, false, held_ && IsIn(held_->heldKeys(), key)});
  }
  void emitButton(std::uint16_t button, bool up) override {
    emitted.push_back(
        {button, up, true, held_ && IsIn(held_->heldButtons(), HeldButtonOfInputButton(button))});
  }

 private:
  static bool IsIn(const std::vector<std::uint8_t>& held, unsigned code) {
    for (std::uint8_t h : held) {
      if (h == code) return true;
    }
    return false;
  }
  HeldKeyRecord* held_;
};

// A key is in the record before its key-down leaves and stays there until its key-up has left:
// a kill at any moment finds in the record whatever the system may still hold.
TEST(EvdevSender, TheRecordCoversEveryMomentAKeyMayBeDown) {
  HeldKeyRecord held;
  RecordingSender sender(&held);
  sender.sendKey(13, false, {});
  sender.sendButton(1, false);
  EXPECT_EQ(held.heldKeys(), std::vector<std::uint8_t>{KEY_ENTER});
  EXPECT_EQ(held.heldButtons().size(), 1u);
  sender.sendKey(13, true, {});
  sender.sendButton(1, true);
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(sender.emitted, (std::vector<Emitted>{{KEY_ENTER, false, false, true},
                                                  {BTN_LEFT, false, true, true},
                                                  {KEY_ENTER, true, false, true},
                                                  {BTN_LEFT, true, true, true}}));
}

// The guard hands the record's numbers back to a sender of its own: they must name the same
// keys and buttons.
TEST(EvdevSender, WhatTheRecordHoldsIsReleasedAsTheSameCodes) {
  HeldKeyRecord held;
  RecordingSender sender(&held);
  for (std::uint8_t button : {1, 2, 4, 5, 6}) sender.sendButton(button, false);
  sender.sendKey(16, false, {});
  RecordingSender guard(nullptr);
  for (std::uint8_t key : held.heldKeys()) guard.sendInputKey(key, true);
  for (std::uint8_t button : held.heldButtons()) {
    guard.sendInputButton(InputButtonOfHeldButton(button), true);
  }
  EXPECT_EQ(guard.emitted, (std::vector<Emitted>{{KEY_LEFTSHIFT, true, false, false},
                                                 {BTN_LEFT, true, true, false},
                                                 {BTN_RIGHT, true, true, false},
                                                 {BTN_MIDDLE, true, true, false},
                                                 {BTN_SIDE, true, true, false},
                                                 {BTN_EXTRA, true, true, false}}));
}

// The record keeps a byte a key: every key the table can press must fit it.
TEST(EvdevSender, EveryKeyOfTheTableFitsTheRecord) {
  for (std::int32_t virtualKey = 1; virtualKey < 256; ++virtualKey) {
    for (std::uint16_t key : InputKeysOfVirtualKey(virtualKey)) EXPECT_LT(key, 256) << virtualKey;
  }
}

TEST(EvdevSender, CodesWithoutAKeyOrButtonSendNothing) {
  HeldKeyRecord held;
  RecordingSender sender(&held);
  sender.sendKey(7, false, {});
  sender.sendButton(13, false);
  EXPECT_TRUE(sender.emitted.empty());
  EXPECT_TRUE(held.empty());
}

}  // namespace
