#include <windows.h>
// commctrl.h and shellapi.h need windows.h first.
#include <commctrl.h>
#include <shellapi.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "control/CommandLine.h"
#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"
#include "engine/Runs.h"
#include "platform/win32/Win32ControlPipe.h"
#include "platform/win32/Win32DeadlineTimer.h"
#include "platform/win32/Win32ExecutablePath.h"
#include "platform/win32/Win32FrontWindow.h"
#include "platform/win32/Win32KeyEvents.h"
#include "platform/win32/Win32KeyGuard.h"
#include "platform/win32/Win32Keyboard.h"
#include "platform/win32/Win32NotifyIcon.h"
#include "platform/win32/Win32ProfileFile.h"
#include "platform/win32/Win32ScanCodes.h"
#include "platform/win32/Win32TimerResolution.h"
#include "platform/win32/Win32WaitableTimer.h"
#include "platform/win32/Win32WindowIdentities.h"
#include "session/Session.h"
#include "text/AsciiCase.h"
#include "text/WideText.h"
#include "ui/ErrorBox.h"
#include "ui/win32/Win32MainWindow.h"

namespace {

// The arguments after the program's name.
std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> narrowed;
  for (int i = 1; arguments && i < count; ++i) narrowed.push_back(Narrow(arguments[i]));
  if (arguments) LocalFree(arguments);
  return narrowed;
}

// The settings file of the current folder, as a full path.
std::wstring SettingsFullPath() {
  wchar_t full[MAX_PATH * 2] = {};
  GetFullPathNameW(L".\\conf.ini", MAX_PATH * 2, full, nullptr);
  return full;
}

// Where the program that uses that file listens: its full path, in lower case as Windows
// compares paths, names the pipe.
std::wstring ControlPipeName() {
  std::string path = Narrow(SettingsFullPath());
  for (char& c : path) c = LowerAscii(c);
  return L"\\\\.\\pipe\\" + Widen(ControlName(path));
}

// A line on standard output or standard error: where the command's output was redirected, or
// the console it was started from (a window program has none of its own).
void Print(DWORD stream, const std::string& line) {
  HANDLE handle = GetStdHandle(stream);
  if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN) {
    DWORD written = 0;
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  handle =
      CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  const std::wstring wide = Widen(line);
  DWORD written = 0;
  WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
  CloseHandle(handle);
}

int AskRunningProgram(const CommandLineRequest& request) {
  if (request.userSettings) {
    Print(STD_ERROR_HANDLE, "Keyhammer: --user-config is the Linux program's\n");
    return kUsageExitCode;
  }
  const ControlReply reply =
      SendControlRequest(ControlPipeName(), RemoteRequest(request.ask), kRemoteMessageMax);
  const CommandOutcome outcome =
      OutcomeOf(request.ask, reply, "Keyhammer", Narrow(SettingsFullPath()));
  if (!outcome.out.empty()) Print(STD_OUTPUT_HANDLE, outcome.out);
  if (!outcome.err.empty()) Print(STD_ERROR_HANDLE, outcome.err);
  return outcome.exitCode;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  const std::vector<std::string> arguments = Arguments();
  // The same executable is its own guard: started so, it guards and does nothing else.
  if (const auto role = ReadGuardRole(arguments)) return RunKeyGuard(role->program, role->section);
  // A request to the program that runs with the settings of this folder; other arguments are
  // passed over, as they always were.
  if (const CommandLineRequest request = ReadCommandLine(arguments);
      request.action == CommandLineRequest::Action::Remote) {
    return AskRunningProgram(request);
  }
  // A crash ends the process at once instead of waiting behind a crash box, so the guard
  // releases the keys it held without a person having to click first.
  SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
  Win32KeyGuard guard;
  Win32Keyboard keyboard(guard.record());
  Win32Beeper beeper;
  Win32ProfileFile profile;
  Win32TimerResolution timerResolution;
  Win32FrontWindow frontWindow;
  Win32WindowIdentities windowIdentities;
  Win32ScanCodes scanCodes;
  EventDispatch dispatch;
  Win32KeyEvents keyEvents(dispatch);
  // Every timer of the program on one deadline that keeps its due time whatever the message
  // queue holds: a message timer comes only when no input waits, and a fast run's own key
  // events could keep it from ever coming, so the check key would never stop the run.
  Win32DeadlineTimer deadline(dispatch);
  SeededRandomSource random;
  Session session({{keyboard, keyboard, beeper, timerResolution, frontWindow, windowIdentities,
                    keyEvents, random, &scanCodes},
                   deadline,
                   profile});
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  Win32MainWindow::RegisterClasses(instance);
  Win32NotifyIcon tray;
  Win32MainWindow window(instance, session, dispatch, tray,
                         ApplicationTitle(Narrow(ExecutablePath())));
  window.show(showCommand);
  // Requests of other processes of the same user, for the program with these settings.
  Win32ControlPipe control(ControlPipeName(), kRemoteMessageMax, [&](const std::string& message) {
    return session.answer(message, dispatch);
  });

  // The message loop also wakes the timers' deadline on time, and watches the guard (one that
  // ends before the program is replaced).
  Win32WaitableTimer* const rhythm[] = {&deadline.timer()};
  for (;;) {
    HANDLE handles[std::size(rhythm) + 1];
    Win32WaitableTimer* woke[std::size(rhythm)];
    DWORD timers = 0;
    for (Win32WaitableTimer* timer : rhythm) {
      if (!timer->wakeHandle()) continue;
      woke[timers] = timer;
      handles[timers++] = timer->wakeHandle();
    }
    DWORD count = timers;
    if (const HANDLE guardProcess = guard.guardProcess()) handles[count++] = guardProcess;
    const DWORD woken =
        MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // Messages get their turn after each wake, or a rhythm of 1 ms halves would starve them.
    if (woken < WAIT_OBJECT_0 + timers) {
      woke[woken - WAIT_OBJECT_0]->onWoken();
    } else if (woken < WAIT_OBJECT_0 + count) {
      guard.restartAfterItEnded();
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      // The dialog manager gives the window its tab order.
      if (!IsDialogMessageW(window.handle(), &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
}
