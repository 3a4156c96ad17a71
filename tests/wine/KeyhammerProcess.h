#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The real Keyhammer.exe, started in a working directory of its own and driven from outside:
// its window and controls are found and read through the Win32 API, and the user's mouse and
// keyboard are real input events.
class KeyhammerProcess {
 public:
  // Started as a launcher asks, with this show command (a shortcut set to "Minimized" gives
  // SW_SHOWMINNOACTIVE).
  KeyhammerProcess(const std::wstring& executable, const std::filesystem::path& directory,
                   WORD showCommand = SW_SHOWNORMAL);
  ~KeyhammerProcess();

  HWND window() const { return window_; }
  DWORD processId() const { return process_.dwProcessId; }
  // Why the process could not be started (GetLastError of CreateProcessW); 0 where it was.
  DWORD startError() const { return startError_; }
  // The window that owns the main window and carries the task-bar button.
  HWND owner() const { return GetWindow(window_, GW_OWNER); }
  HWND control(int id) const { return GetDlgItem(window_, id); }
  std::wstring caption() const { return TextOf(window_); }
  std::wstring text(int id) const { return TextOf(control(id)); }
  bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
  bool checked(int id) const;
  int itemCount(int id) const;
  RECT clientRect() const;
  RECT windowRect() const;

  // A left click in the middle of the control.
  void click(int id);
  // Clicks into an edit box, then replaces its text by typing.
  void retype(int id, const std::wstring& text);
  // Asks the window to close, as the close button does, and waits for the process to end.
  bool closeAndWait(DWORD timeoutMs = 10000);
  bool exited(DWORD timeoutMs) const;
  // Its exit code once it has ended.
  DWORD exitCode() const;
  // Ends the process at once, as Task Manager's End task does; no handler of it runs.
  void terminate();
  // Crashes the process: a thread of its own jumps to address 0.
  void crash();

  // The guard the program started beside itself: its exit code once it has ended.
  std::optional<DWORD> guardExitCode(DWORD timeoutMs) const;
  // Ends the guard on its own, as Task Manager's End task would; true once another guard has
  // taken its place within the time given (it is then the guard watched here).
  bool killGuardAndAwaitAnother(DWORD timeoutMs);

  // The process's error box, if one is showing: its title and its text.
  struct MessageBox {
    HWND window;
    std::wstring title;
    std::wstring text;
  };
  std::optional<MessageBox> errorBox() const;
  void dismiss(const MessageBox& box);

  static std::wstring TextOf(HWND window);

 private:
  PROCESS_INFORMATION process_{};
  HANDLE guard_ = nullptr;
  HWND window_ = nullptr;
  DWORD startError_ = 0;
};

// The program run to its end in a folder, its output redirected, as from a script there.
struct Ran {
  DWORD status = 0xFFFFFFFF;
  std::string out;
  std::string err;
};
Ran RunKeyhammer(const std::wstring& executable, const std::filesystem::path& directory,
                 const std::wstring& arguments);

// How many Keyhammer.exe processes there are, guards included.
int KeyhammerProcessCount();

// Waits until the condition holds, polling; false on timeout.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// Input as the user makes it.
void PressKey(WORD vk, bool up);
void TapKey(WORD vk);
// Taps a key so many times in one burst of input, for a menu, which reads each tap in turn from
// its queue: no pause between them is needed.
void TapKeyTimes(WORD vk, int times);
void ClickAt(POINT point);
// A left click in the middle of a dialog's control.
void ClickControl(HWND dialog, int id);
