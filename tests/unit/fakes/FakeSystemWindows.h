#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "ports/CheckKeyShortcuts.h"
#include "ports/FrontWindow.h"
#include "ports/KeyEventSource.h"
#include "ports/ScanCodes.h"
#include "ports/WindowIdentities.h"

// A keyboard layout that knows a few keys by their set-1 scan codes.
class FakeScanCodes : public ScanCodes {
 public:
  std::uint16_t scanCode(std::uint8_t virtualKey) override {
    const auto found = codes.find(virtualKey);
    return found == codes.end() ? 0 : found->second;
  }

  std::map<std::uint8_t, std::uint16_t> codes{{13, 0x1C}, {16, 0x2A},   {17, 0x1D}, {18, 0x38},
                                              {38, 0x48}, {0x6F, 0x35}, {65, 0x1E}};
};

// The desktop's windows: which is in front, which exist, and what names each.
class FakeFrontWindow : public FrontWindow, public WindowIdentities {
 public:
  Id front() override { return inFront; }
  bool exists(Id window) override { return existing.contains(window); }
  bool runsAboveUs(Id window) override { return above.contains(window); }
  WindowIdentity identify(Id window) override {
    const auto found = identities.find(window);
    return found == identities.end() ? WindowIdentity{} : found->second;
  }

  Id inFront = 1;
  std::set<Id> existing{1, 2};
  std::set<Id> above;  // windows of elevated programs
  std::map<Id, WindowIdentity> identities;
};

// Whether the system tells the program of its key events now.
class FakeKeyEvents : public KeyEventSource {
 public:
  bool available() const override { return systemTells; }
  void listen(Heard heard) override { this->heard = heard; }
  // The system tells of a key or button, as an adapter does.
  void move(std::uint16_t key, bool down) const { tell(key, down); }
  void letGo() const { tellKeysLetGo(); }
  Heard heard = Heard::Nothing;
  bool systemTells = true;
};

// The desktop's shortcuts for the check keys: what the runs bound, and presses as the desktop
// tells them.
class FakeShortcuts : public CheckKeyShortcuts {
 public:
  void bind(const std::vector<std::uint16_t>& keys) override { bound = keys; }
  bool held(std::uint16_t key) const override { return down.contains(key); }
  void press(std::uint16_t key, bool isDown) {
    if (isDown) {
      down.insert(key);
    } else {
      down.erase(key);
    }
    tell(key, isDown);
  }
  std::vector<std::uint16_t> bound;
  std::set<std::uint16_t> down;
};
