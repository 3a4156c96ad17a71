#pragma once

#include <windows.h>

#include <functional>

#include "desktop/LabelClick.h"

// A label that acts as a button: a STATIC with SS_NOTIFY, whose mouse messages give the clicks
// of LabelClick (the system tells the second press of a double-click), and which reports the
// pointer entering and leaving it. No capture: the label shows no pressed state to drag back
// onto.
class Win32ButtonLabel {
 public:
  Win32ButtonLabel(HWND label, std::function<void()> onClick, std::function<void()> onEnter,
                   std::function<void()> onLeave);
  Win32ButtonLabel(const Win32ButtonLabel&) = delete;
  Win32ButtonLabel& operator=(const Win32ButtonLabel&) = delete;

  HWND handle() const { return label_; }
  // Whether the pointer is over the label now: every mouse move over the window asks for the
  // pointer shape first, so that is where the pointer enters and leaves it.
  void pointerOver(bool over);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR data);

  HWND label_;
  std::function<void()> onClick_, onEnter_, onLeave_;
  LabelClick clicks_;
  bool hovering_ = false;
};
