#pragma once

#include <X11/Xlib.h>

#include "ports/EventDispatch.h"
#include "ports/KeyEventSource.h"

// The server's raw key and button events (XInput 2) on a display connection of its own, which
// the event loop watches: every key and button of every device, whichever window has the
// keyboard, the keys XTest sends included. Each move is told through the dispatch. On XWayland,
// the keyboard leaving every X window (to a Wayland program) is told too: XWayland lets go of
// the keys held then without a raw release.
class X11KeyEvents : public KeyEventSource {
 public:
  // Opens the connection; without XInput 2 on the server, none.
  X11KeyEvents(const char* displayName, EventDispatch& dispatch);
  ~X11KeyEvents() override;
  X11KeyEvents(const X11KeyEvents&) = delete;
  X11KeyEvents& operator=(const X11KeyEvents&) = delete;

  // Readable when events wait; -1 without XInput 2.
  int fd() const;
  bool available() const override { return display_ != nullptr; }
  void listen(Heard heard) override;
  // Takes the events that wait and tells of each key and button that moved, by its
  // virtual-key code.
  void takeEvents();
  // Drops the events that wait, unread: a program that was stopped has seen none of them.
  void dropWaitingEvents();

 private:
  EventDispatch& dispatch_;
  Display* display_ = nullptr;
  int opcode_ = 0;
  Window root_ = 0;
};
