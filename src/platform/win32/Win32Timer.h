#pragma once

#include <windows.h>

#include "platform/Timer.h"

// A message timer of a window: WM_TIMER with this timer's identifier reaches onTick.
class Win32Timer : public Timer {
 public:
  Win32Timer(HWND window, UINT_PTR id) : window_(window), id_(id) {}
  ~Win32Timer() override { disarm(); }
  UINT_PTR id() const { return id_; }
  void onTick();

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  HWND window_;
  UINT_PTR id_;
};
