#pragma once

#include <windows.h>

#include "platform/EventDispatch.h"
#include "platform/Timer.h"
#include "platform/win32/Win32MessageWindow.h"

// A message timer (SetTimer) on a hidden window of its own; each tick runs through the
// dispatch, as the window runs its handlers.
class Win32Timer : public Timer {
 public:
  explicit Win32Timer(EventDispatch& dispatch);
  ~Win32Timer() override { disarm(); }

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  EventDispatch& dispatch_;
  Win32MessageWindow window_;
};
