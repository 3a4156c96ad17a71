#pragma once

#include <FL/Fl_Window.H>
#include <X11/Xlib.h>

#include <cstdint>

// What the FLTK windows need of X11 beyond FLTK itself, in one place: FLTK 1.3 draws only on X
// (XWayland on a Wayland desktop).
namespace fltk_x11 {

// FLTK draws on this display connection, the program's own.
void UseDisplay(Display* display);

// The server's time stamp of the mouse button event being handled; 0 outside one.
unsigned long EventTime();
// The virtual-key code of the physical key in the key event being handled, as a Windows user
// would see it (the key sent back is the same physical key); 0 outside one.
std::uint16_t EventVirtualKey();
// Asks the window manager to give the window the focus, as a pager asks.
void Activate(Fl_Window& window);
// Places a shown window where asked, even off every screen.
void MoveTo(Fl_Window& window, int left, int top);
// Whether what is drawn next is not-xored with what is there (the indicator's pen), or copied.
void DrawNotXor(bool on);
// Whether the window has a display: each X window of the program tells whether it is ours.
bool IsWindowOf(const Fl_Window& window, unsigned long xWindow);

// A top-level window kept above other windows through the window manager, as the window state
// _NET_WM_STATE_ABOVE.
class AboveState {
 public:
  // The display is open: the atoms are asked for now, not between the map and the state.
  AboveState();
  // A mapped window's state belongs to the window manager: it is asked to change it.
  void ask(Fl_Window& window, bool above) const;
  // In the same batch of requests as the map itself, with no round trip between them, so the
  // window manager finds it when it takes the window on.
  void setBeforeMap(Fl_Window& window) const;

 private:
  unsigned long state_ = 0;
  unsigned long above_ = 0;
};

}  // namespace fltk_x11
