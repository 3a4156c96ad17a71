#include "platform/win32/Win32WaitableTimer.h"

#include <algorithm>

namespace {
constexpr UINT kPeriod = WM_APP + 1;
// Where the system offers it, a timer not held to the system's tick.
constexpr DWORD kHighResolution = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
// How long after its due time a period reaches a loop that does not wait on the wake handle:
// the program's own loop takes it first whenever it runs.
constexpr LONGLONG kLateMicros = 2000;
// A wake signal this much before its time is one left over from a period another loop took
// (Wine keeps a timer's signal when it is set again): the timer's own comes later.
constexpr LONGLONG kLeftOverMicros = 1000;
// Shorter periods are only posted: with halves of a millisecond or two, the loop would spend
// most of its time asleep in the lead, and the key events of such a run (its own, where its
// window is in front) would pile up in the queue ahead of the check key.
constexpr LONGLONG kExactFromMicros = 5000;
// A handler this late counts a new arming from when it ran: a press held up longer by a busy
// machine still lasts its length.
constexpr LONGLONG kOnTimeMicros = 2000;

// Sleeps `micros`: the system's sleep in 100 ns units where it offers one, which is exact
// under Wine (whose timers are not); else in whole milliseconds, to the nearest.
void SleepFor(std::int64_t micros) {
  using DelayExecution = LONG(NTAPI*)(BOOLEAN alertable, PLARGE_INTEGER interval);
  static const auto delay = reinterpret_cast<DelayExecution>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
  if (delay) {
    LARGE_INTEGER interval;
    interval.QuadPart = -micros * 10;  // relative
    delay(FALSE, &interval);
  } else if (micros >= 500) {
    Sleep(static_cast<DWORD>((micros + 500) / 1000));
  }
}

LONGLONG CounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

HANDLE NewTimer() {
  // Auto-reset: each signal wakes one wait once.
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS);
  return timer ? timer : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

// Sets a timer to be signalled at the counter's value `at`; at once if that has passed.
bool SetFor(HANDLE timer, LONGLONG at, LONGLONG frequency) {
  const LONGLONG counts = std::max<LONGLONG>(at - CounterNow(), 0);
  // Relative times are negative, in 100 ns units.
  LARGE_INTEGER after;
  after.QuadPart = -(counts * 10'000'000 / frequency);
  return SetWaitableTimer(timer, &after, 0, nullptr, nullptr, FALSE);
}
}  // namespace

LONGLONG Win32WaitableTimer::handledDue_ = 0;

Win32WaitableTimer::Win32WaitableTimer(EventDispatch& dispatch, Precision precision)
    : dispatch_(dispatch),
      precision_(precision),
      window_([this](UINT message, WPARAM wParam, LPARAM) {
        if (message != kPeriod) return false;
        onPosted(wParam);
        return true;
      }) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  frequency_ = frequency.QuadPart;
  wake_ = NewTimer();
  late_ = NewTimer();
  if (late_ && !RegisterWaitForSingleObject(&lateWait_, late_, OnLateSignal, this, INFINITE,
                                            WT_EXECUTEDEFAULT)) {
    lateWait_ = nullptr;
  }
}

Win32WaitableTimer::~Win32WaitableTimer() {
  disarm();
  // Waits for a callback in progress, which reaches this object.
  if (lateWait_) UnregisterWaitEx(lateWait_, INVALID_HANDLE_VALUE);
  if (late_) CloseHandle(late_);
  if (wake_) CloseHandle(wake_);
}

void CALLBACK Win32WaitableTimer::OnLateSignal(void* context, BOOLEAN) {
  auto* timer = static_cast<Win32WaitableTimer*>(context);
  PostMessageW(timer->window_.handle(), kPeriod, timer->arming_.load(), 0);
}

bool Win32WaitableTimer::arm(std::uint32_t interval) {
  if (!wake_ || !lateWait_) return false;
  ++arming_;
  armed_ = true;
  period_ = frequency_ * interval / 1000;
  due_ = armedFrom() + period_;
  return setForDue();
}

void Win32WaitableTimer::disarm() {
  ++arming_;
  armed_ = false;
  if (wake_) CancelWaitableTimer(wake_);
  if (late_) CancelWaitableTimer(late_);
}

LONGLONG Win32WaitableTimer::armedFrom() const {
  const LONGLONG now = CounterNow();
  if (!handledDue_) return now;
  return std::max(handledDue_, now - kOnTimeMicros * frequency_ / 1'000'000);
}

bool Win32WaitableTimer::wokenByLoop() const {
  return precision_ == Precision::Exact && microsFromCounts(period_) >= kExactFromMicros;
}

bool Win32WaitableTimer::setForDue() {
  if (!wokenByLoop()) return SetFor(late_, due_, frequency_);
  const LONGLONG lead = lead_.micros() * frequency_ / 1'000'000;
  wakeAt_ = due_ - lead;
  wakeAhead_ = wakeAt_ > CounterNow();
  return SetFor(wake_, wakeAt_, frequency_) &&
         SetFor(late_, due_ + kLateMicros * frequency_ / 1'000'000, frequency_);
}

std::int64_t Win32WaitableTimer::microsFromCounts(LONGLONG counts) const {
  return counts * 1'000'000 / frequency_;
}

void Win32WaitableTimer::onWoken() {
  if (!armed_ || !wokenByLoop()) return;
  const LONGLONG now = CounterNow();
  const std::int64_t remaining = microsFromCounts(due_ - now);
  if (remaining > lead_.micros() + kLeftOverMicros) return;
  if (wakeAhead_) lead_.woke(microsFromCounts(now - wakeAt_));
  if (remaining > 0) SleepFor(remaining);
  takePeriod();
}

void Win32WaitableTimer::onPosted(WPARAM armedAs) {
  if (armedAs != arming_.load() || !armed_) return;
  // Where the loop takes periods too, one is taken here only once its due time has come, so a
  // signal of a period the loop took already is passed over; else only a signal long before its
  // due time is, one of an earlier arming read after the timer was armed again.
  const LONGLONG notBefore = wokenByLoop() ? due_ : due_ - period_ / 2;
  if (CounterNow() < notBefore) return;
  takePeriod();
}

void Win32WaitableTimer::takePeriod() {
  const LONGLONG taken = due_;
  due_ += period_;
  setForDue();
  // Restored however the handler ends.
  const struct Handling {
    LONGLONG outer;
    explicit Handling(LONGLONG due) : outer(handledDue_) { handledDue_ = due; }
    ~Handling() { handledDue_ = outer; }
  } handling(taken);
  dispatch_.run([this] {
    if (enabled()) fire();
  });
}
