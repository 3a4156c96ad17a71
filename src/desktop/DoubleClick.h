#pragma once

#include <cstdint>
#include <optional>

// Windows' double-click time (ms), where the desktop publishes none.
inline constexpr unsigned long DefaultDoubleClickMs = 500;

// The double-click time (ms) from what the desktop publishes: its value where it publishes
// one above 0, else Windows' default.
unsigned long DoubleClickTime(std::optional<std::int32_t> published);

// Tells the second press of a double-click from a fresh press, as Windows does: a press within
// the double-click time of the previous one and within 4 pixels of it; a third press starts a
// new pair.
class DoubleClick {
 public:
  explicit DoubleClick(unsigned long timeMs = DefaultDoubleClickMs) : timeMs_(timeMs) {}
  void setTime(unsigned long timeMs) { timeMs_ = timeMs; }
  // A press at this time (ms, the display's clock) and screen position.
  bool isSecondPress(unsigned long atMs, int x, int y);

 private:
  unsigned long timeMs_;
  bool lastPressFirstOfPair_ = false;
  unsigned long lastPressMs_ = 0;
  int lastX_ = 0, lastY_ = 0;
};
