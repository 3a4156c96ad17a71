#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "platform/EventDispatch.h"
#include "platform/Timer.h"
#include "platform/win32/Win32MessageWindow.h"

// A timer on a waitable timer of the system, for the rhythm. Each due time is the last one's
// plus the period, not when its handler ran, so a long run keeps its grid; and each period
// reaches the UI thread as a posted message, which comes before input, painting and message
// timers in every message loop (modal ones included), so a busy queue does not make it late
// the way it makes WM_TIMER late. Each period's handler runs through the dispatch.
class Win32WaitableTimer : public Timer {
 public:
  explicit Win32WaitableTimer(EventDispatch& dispatch);
  ~Win32WaitableTimer() override;
  Win32WaitableTimer(const Win32WaitableTimer&) = delete;
  Win32WaitableTimer& operator=(const Win32WaitableTimer&) = delete;

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  static void CALLBACK OnSignalled(void* context, BOOLEAN);
  // Sets the system timer for the due time on the grid; false when the system refuses.
  bool setForDue();
  void onPeriod(WPARAM armedAs);

  EventDispatch& dispatch_;
  Win32MessageWindow window_;
  HANDLE timer_ = nullptr;
  HANDLE wait_ = nullptr;
  // Each arming has its own number, so a period posted before a disarm is passed over.
  std::atomic<unsigned> arming_{0};
  LONGLONG frequency_ = 1;  // performance-counter counts per second
  LONGLONG period_ = 0;     // in counts
  LONGLONG due_ = 0;        // the counter's value at the next period
};
