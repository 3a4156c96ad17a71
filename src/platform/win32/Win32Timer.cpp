#include "platform/win32/Win32Timer.h"

void Win32Timer::onTick() {
  // A tick already queued when the timer was switched off is not delivered.
  if (enabled()) fire();
}

bool Win32Timer::arm(std::uint32_t interval) {
  return SetTimer(window_, id_, interval, nullptr) != 0;
}

void Win32Timer::disarm() {
  KillTimer(window_, id_);
}
