#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>

// The X server as a user or a peer program reaches it from outside: keys by virtual-key code
// on a Japanese keyboard, and top-level windows by name.

// Other programs' windows come and go while they are looked at: an error about a window that
// has just gone is no fault of the driver's (Xlib's default handler would end it).
void IgnoreErrorsAboutVanishedWindows();

unsigned XKeycodeOf(int virtualKey);
void PressKey(Display* display, int virtualKey, bool up);
// Whether any physical key of the virtual key is down now.
bool KeyDown(Display* display, int virtualKey);
// A pointer button as a user presses it, by its X number.
void PressButton(Display* display, unsigned button, bool up);
// Whether the pointer button (1 to 5: what the core protocol knows) is down now.
bool ButtonDown(Display* display, unsigned button);
std::string WindowName(Display* display, Window window);
// A mapped top-level window whose name passes the test, in a window manager's frame or not.
std::optional<Window> FindTopLevelWindow(
    Display* display, const std::function<bool(const std::string&)>& nameMatches);
