#pragma once

#include <functional>

#include "guard/HeldKeyRecord.h"
#include "platform/x11/X11FrontWindow.h"
#include "platform/x11/X11KeyEvents.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Session.h"
#include "platform/x11/X11WindowIdentities.h"
#include "ports/EventDispatch.h"

// What the program reaches through the X server its window shows on: the global key state and
// XTest, the raw key events, the window in front and what names it, the bell.
struct X11Desktop {
  // `isOwnWindow` tells the program's own windows, never a place to punch into.
  X11Desktop(X11Session& session, HeldKeyRecord& held, EventDispatch& dispatch,
             std::function<bool(Window)> isOwnWindow)
      : keyboard(session.display(), held),
        beeper(session.display()),
        keyEvents(session.name().c_str(), dispatch),
        frontWindow(session.display(), std::move(isOwnWindow)),
        windowIdentities(session.display()) {}

  X11Keyboard keyboard;
  X11Beeper beeper;
  X11KeyEvents keyEvents;
  X11FrontWindow frontWindow;
  X11WindowIdentities windowIdentities;
};
