/*
 * Subclasses a label so that its mouse messages become three callbacks. Presses and releases go
 * through clicks_, which decides whether a release is a click, while hovering_ reduces repeated
 * pointer reports to one enter and one leave.
 */
#include "ui/win32/Win32ButtonLabel.h"

#include <commctrl.h>
#include <windowsx.h>

Win32ButtonLabel::Win32ButtonLabel(HWND label, std::function<void()> onClick,
                                   std::function<void()> onEnter, std::function<void()> onLeave)
    : label_(label),
      onClick_(std::move(onClick)),
      onEnter_(std::move(onEnter)),
      onLeave_(std::move(onLeave)) {
  // Proc gets this pointer back as its data, so the object must keep its address while the label
  // receives messages.
  SetWindowSubclass(label_, Proc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void Win32ButtonLabel::pointerOver(bool over) {
  if (over == hovering_) return;
  hovering_ = over;
  if (over) {
    // WM_MOUSELEAVE covers leaving the window altogether.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, label_, 0};
    // One request covers one leave, so it is made again at each entry.
    TrackMouseEvent(&track);
    onEnter_();
  } else {
    clicks_.leave();
    onLeave_();
  }
}

LRESULT CALLBACK Win32ButtonLabel::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<Win32ButtonLabel*>(data);
  switch (message) {
    case WM_MOUSELEAVE:
      self->pointerOver(false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      self->clicks_.press(message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_LBUTTONUP: {
      RECT client;
      GetClientRect(window, &client);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (self->clicks_.release(PtInRect(&client, point) != FALSE)) self->onClick_();
      return 0;
    }
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
