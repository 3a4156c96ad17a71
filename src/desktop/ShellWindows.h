#pragma once

#include <string_view>

// The windows of a desktop's shell (task bar, task switcher, desktop, Start menu and search,
// docks, menus and notifications): never a window that a run belongs to.

// What a Windows window class says of its window.
enum class WindowsClassVerdict {
  Application,
  Shell,
  // A class applications use too: the program that owns the window decides.
  AskProgram,
};
WindowsClassVerdict WindowsClassVerdictOf(std::string_view windowClass);

// Whether the executable (its file name) is one of the shell's hosts of the Start menu and
// search.
bool IsWindowsShellProgram(std::string_view executableName);

// Whether an X window of this _NET_WM_WINDOW_TYPE (the atom's name) is the shell's.
bool IsX11ShellWindowType(std::string_view windowType);

// What the X server says of the window that has the keyboard (the active window of a running
// window manager, else the input focus) and of its top-level window.
struct X11KeyboardWindowFacts {
  bool managerRunning = false;
  // In the manager's client list: a window of the manager's own (openbox's check window,
  // mutter's no-focus window) that parks the focus while nothing is active is not.
  bool managed = false;
  // Its top-level window is mapped, on screen and drawn (not an InputOnly window).
  bool visible = false;
  bool shellType = false;
};
// Whether a user can see and use the window, so that a run may belong to it.
bool IsX11ApplicationWindow(const X11KeyboardWindowFacts& facts);
