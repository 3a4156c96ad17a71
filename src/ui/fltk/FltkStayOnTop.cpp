#include "ui/fltk/FltkStayOnTop.h"

#include <FL/x.H>
#include <X11/Xatom.h>

FltkStayOnTop::FltkStayOnTop(Fl_Window& window) : window_(window) {
  char stateName[] = "_NET_WM_STATE", aboveName[] = "_NET_WM_STATE_ABOVE";
  char* names[] = {stateName, aboveName};
  Atom atoms[2];
  XInternAtoms(fl_display, names, 2, False, atoms);
  state_ = atoms[0];
  above_ = atoms[1];
}

void FltkStayOnTop::set(bool onTop) {
  onTop_ = onTop;
  if (!window_.shown()) return;
  // A mapped window's state belongs to the window manager: it is asked to change it.
  constexpr long kRemove = 0, kAdd = 1, kSourceApplication = 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = fl_xid(&window_);
  event.xclient.message_type = state_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = onTop ? kAdd : kRemove;
  event.xclient.data.l[1] = static_cast<long>(above_);
  event.xclient.data.l[3] = kSourceApplication;
  XSendEvent(fl_display, DefaultRootWindow(fl_display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(fl_display);
}

void FltkStayOnTop::windowMapped() {
  if (!onTop_) return;
  // In the same batch of requests as the map itself, with no round trip between them, so the
  // window manager finds it when it takes the window on.
  const auto above = static_cast<long>(above_);
  XChangeProperty(fl_display, fl_xid(&window_), state_, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&above), 1);
  XFlush(fl_display);
}
