#include "platform/win32/Win32TimerResolution.h"

#include <windows.h>
// timeapi.h needs windows.h first.
#include <timeapi.h>

#ifndef PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION
#define PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION 0x4
#endif

namespace {
constexpr UINT kFinePeriodMs = 1;
}

Win32TimerResolution::Win32TimerResolution() {
  PROCESS_POWER_THROTTLING_STATE state{};
  state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
  state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
  state.StateMask = 0;  // never ignore this process's request
  // Older systems do not know the setting and keep the request anyway.
  SetProcessInformation(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}

void Win32TimerResolution::requestFine() {
  if (fine_) return;
  fine_ = timeBeginPeriod(kFinePeriodMs) == TIMERR_NOERROR;
}

void Win32TimerResolution::release() {
  if (!fine_) return;
  timeEndPeriod(kFinePeriodMs);
  fine_ = false;
}
