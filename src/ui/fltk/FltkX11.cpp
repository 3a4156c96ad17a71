/*
 * Reaches past FLTK to the X server through globals FLTK keeps: fl_xevent, the event being
 * handled, and fl_display, the connection the requests go out on. The two event readers check the
 * event's type before they touch its fields. The above state is changed by a message to the root
 * window once the window is mapped, or by writing the property before the map; both ways use the
 * atoms that AboveState asks for in its constructor.
 */
#include "ui/fltk/FltkX11.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "keys/XKeycodes.h"

namespace fltk_x11 {

void UseDisplay(Display* display) {
  fl_open_display(display);
}

unsigned long EventTime() {
  if (!fl_xevent || (fl_xevent->type != ButtonPress && fl_xevent->type != ButtonRelease)) return 0;
  return fl_xevent->xbutton.time;
}

std::uint16_t EventVirtualKey() {
  if (!fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) return 0;
  return VirtualKeyOfXKeycode(fl_xevent->xkey.keycode);
}

void Activate(Fl_Window& window) {
  XEvent activate{};
  activate.xclient.type = ClientMessage;
  activate.xclient.window = fl_xid(&window);
  activate.xclient.message_type = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
  activate.xclient.format = 32;
  activate.xclient.data.l[0] = 2;  // from a pager: the request is the user's
  activate.xclient.data.l[1] = CurrentTime;
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &activate);
  XFlush(fl_display);
}

void MoveTo(Fl_Window& window, int left, int top) {
  XMoveWindow(fl_display, fl_xid(&window), left, top);
}

void DrawNotXor(bool on) {
  // Equiv gives not (pen xor screen), so drawing the same shape twice restores the picture: pen
  // bit 0 on 1 gives 0, then 0 on 0 gives 1. The mode stays on fl_gc until it is set back.
  XSetFunction(fl_display, fl_gc, on ? GXequiv : GXcopy);
}

bool IsWindowOf(const Fl_Window& window, unsigned long xWindow) {
  return fl_xid(&window) == xWindow;
}

AboveState::AboveState() {
  char stateName[] = "_NET_WM_STATE", aboveName[] = "_NET_WM_STATE_ABOVE";
  char* names[] = {stateName, aboveName};
  Atom atoms[2];
  XInternAtoms(fl_display, names, 2, False, atoms);
  state_ = atoms[0];
  above_ = atoms[1];
}

void AboveState::ask(Fl_Window& window, bool above) const {
  constexpr long kRemove = 0, kAdd = 1, kSourceApplication = 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = fl_xid(&window);
  event.xclient.message_type = state_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = above ? kAdd : kRemove;
  event.xclient.data.l[1] = static_cast<long>(above_);
  event.xclient.data.l[3] = kSourceApplication;
  XSendEvent(fl_display, DefaultRootWindow(fl_display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(fl_display);
}

void AboveState::setBeforeMap(Fl_Window& window) const {
  // Xlib takes format-32 property data as an array of longs, even where a long has 64 bits.
  const auto above = static_cast<long>(above_);
  XChangeProperty(fl_display, fl_xid(&window), state_, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&above), 1);
  XFlush(fl_display);
}

}  // namespace fltk_x11
