#include "platform/win32/Win32Timer.h"

namespace {
constexpr UINT_PTR kTimerId = 1;
}  // namespace

Win32Timer::Win32Timer(EventDispatch& dispatch)
    : dispatch_(dispatch), window_([this](UINT message, WPARAM wParam, LPARAM) {
        if (message != WM_TIMER || wParam != kTimerId) return false;
        // A tick already queued when the timer was switched off is not delivered.
        dispatch_.run([this] {
          if (enabled()) fire();
        });
        return true;
      }) {}

bool Win32Timer::arm(std::uint32_t interval) {
  return SetTimer(window_.handle(), kTimerId, interval, nullptr) != 0;
}

void Win32Timer::disarm() {
  KillTimer(window_.handle(), kTimerId);
}
