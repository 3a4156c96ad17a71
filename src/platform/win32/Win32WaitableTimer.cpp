#include "platform/win32/Win32WaitableTimer.h"

#include <algorithm>

namespace {
constexpr UINT kPeriod = WM_APP + 1;
// Where the system offers it, a timer not held to the system's tick.
constexpr DWORD kHighResolution = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

LONGLONG CounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}
}  // namespace

Win32WaitableTimer::Win32WaitableTimer(EventDispatch& dispatch)
    : dispatch_(dispatch), window_([this](UINT message, WPARAM wParam, LPARAM) {
        if (message != kPeriod) return false;
        onPeriod(wParam);
        return true;
      }) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  frequency_ = frequency.QuadPart;
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS);
  if (!timer_) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  // An auto-reset timer: each signal wakes the wait once, and the wait stays for the next.
  if (timer_ && !RegisterWaitForSingleObject(&wait_, timer_, OnSignalled, this, INFINITE,
                                             WT_EXECUTEDEFAULT)) {
    wait_ = nullptr;
  }
}

Win32WaitableTimer::~Win32WaitableTimer() {
  disarm();
  // Waits for a callback in progress, which reaches this object.
  if (wait_) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
  if (timer_) CloseHandle(timer_);
}

void CALLBACK Win32WaitableTimer::OnSignalled(void* context, BOOLEAN) {
  auto* timer = static_cast<Win32WaitableTimer*>(context);
  PostMessageW(timer->window_.handle(), kPeriod, timer->arming_.load(), 0);
}

bool Win32WaitableTimer::arm(std::uint32_t interval) {
  if (!wait_) return false;
  ++arming_;
  period_ = frequency_ * interval / 1000;
  due_ = CounterNow() + period_;
  return setForDue();
}

void Win32WaitableTimer::disarm() {
  ++arming_;
  if (timer_) CancelWaitableTimer(timer_);
}

bool Win32WaitableTimer::setForDue() {
  const LONGLONG counts = std::max<LONGLONG>(due_ - CounterNow(), 0);
  // Relative times are negative, in 100 ns units.
  LARGE_INTEGER after;
  after.QuadPart = -(counts * 10'000'000 / frequency_);
  return SetWaitableTimer(timer_, &after, 0, nullptr, nullptr, FALSE);
}

void Win32WaitableTimer::onPeriod(WPARAM armedAs) {
  // A signal of an earlier arming, read after the timer was armed again, comes long before the
  // due time: passed over too.
  if (armedAs != arming_.load() || CounterNow() < due_ - period_ / 2) return;
  // Set before the handler runs: a handler that stops or re-arms the timer cancels it. A
  // period missed while the thread was busy comes at once, as the grid has it.
  due_ += period_;
  setForDue();
  dispatch_.run([this] {
    if (enabled()) fire();
  });
}
