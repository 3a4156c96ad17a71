#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "platform/win32/Win32MessageWindow.h"
#include "ports/EventDispatch.h"
#include "ports/Timer.h"
#include "ports/WakeLead.h"

// A timer on waitable timers of the system, for the rhythm and the scan of the check key. Each
// due time is the last one's plus the period, not when its handler ran, so a long run keeps its
// grid. Each period reaches the UI thread as a posted message, which comes before input,
// painting and message timers in every message loop (modal ones included): a busy queue does
// not make it late the way it makes WM_TIMER late, nor keep it from coming at all.
//
// Where it is to be exact, and its period leaves time for it, the program's message loop also
// waits on the wake handle, signalled a little before each due time (the lead the system's
// timer needs), and sleeps the rest of the way on the same thread before the handler runs: no
// hand-over between threads, and no lateness of the system's timer (Wine keeps time-outs in
// whole milliseconds; a sleep is exact there). The posted message then comes 2 ms after the
// due time, for loops that do not wait on the handle (a menu's, a dialog's, a title-bar
// drag's); whichever takes a period first sets both for the next. Each period's handler runs
// through the dispatch.
class Win32WaitableTimer : public Timer {
 public:
  // Exact: woken early by the lead and slept the rest of the way (the rhythm). Coarse: when
  // the system's timer signals (the scan, which must never starve but need not be exact).
  enum class Precision { Exact, Coarse };

  Win32WaitableTimer(EventDispatch& dispatch, Precision precision);
  ~Win32WaitableTimer() override;
  Win32WaitableTimer(const Win32WaitableTimer&) = delete;
  Win32WaitableTimer& operator=(const Win32WaitableTimer&) = delete;

  // For the message loop's wait; null when the system has no timer to give.
  HANDLE wakeHandle() const { return wake_; }
  // The message loop's wait saw the wake handle signalled.
  void onWoken();

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  static void CALLBACK OnLateSignal(void* context, BOOLEAN);
  // Sets both system timers for the due time on the grid; false when the system refuses.
  bool setForDue();
  void onPosted(WPARAM armedAs);
  // Takes the period that is due: the next one is set before the handler runs, so a handler
  // that stops or re-arms the timer cancels it; a period missed while the thread was busy
  // comes at once, as the grid has it.
  void takePeriod();
  std::int64_t microsFromCounts(LONGLONG counts) const;
  // Whether this arming's periods are woken by the message loop.
  bool wokenByLoop() const;

  // Where a new arming counts its interval from: now, or, within the handler of a period that
  // came on time, that period's due time, so the step after a press keeps to the grid and the
  // time the press took to send is not added to its length.
  LONGLONG armedFrom() const;

  // The due time of the period whose handler runs now, 0 outside one.
  static LONGLONG handledDue_;

  EventDispatch& dispatch_;
  const Precision precision_;
  Win32MessageWindow window_;
  HANDLE wake_ = nullptr;
  HANDLE late_ = nullptr;
  HANDLE lateWait_ = nullptr;
  // Each arming has its own number, so a period posted before a disarm is passed over.
  std::atomic<unsigned> arming_{0};
  bool armed_ = false;
  LONGLONG frequency_ = 1;  // performance-counter counts per second
  LONGLONG period_ = 0;     // in counts
  LONGLONG due_ = 0;        // the counter's value at the next period
  LONGLONG wakeAt_ = 0;     // when the wake handle was set to be signalled
  bool wakeAhead_ = false;  // whether that was still to come when it was set
  WakeLead lead_;
};
