#include <windows.h>
// commctrl.h and shellapi.h need windows.h first.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/Win32FrontWindow.h"
#include "platform/win32/Win32KeyEvents.h"
#include "platform/win32/Win32KeyGuard.h"
#include "platform/win32/Win32Keyboard.h"
#include "platform/win32/Win32ProfileFile.h"
#include "platform/win32/Win32ScanCodes.h"
#include "platform/win32/Win32Timer.h"
#include "platform/win32/Win32TimerResolution.h"
#include "platform/win32/Win32WindowIdentities.h"
#include "ui/ErrorBox.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/WideText.h"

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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The same executable is its own guard: started so, it guards and does nothing else.
  if (const auto role = ReadGuardRole(Arguments()))
    return RunKeyGuard(role->program, role->section);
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
  Win32Timer tmrKeyScan(dispatch), tmrPuncher(dispatch), tmrRelease(dispatch), tmrWatch(dispatch);
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  MainWindow::RegisterClasses(instance);
  MainWindow window(instance,
                    {keyboard,
                     beeper,
                     profile,
                     timerResolution,
                     frontWindow,
                     windowIdentities,
                     keyEvents,
                     {tmrKeyScan, tmrPuncher, tmrRelease, tmrWatch},
                     &scanCodes},
                    dispatch, ApplicationTitle(Narrow(ExecutablePath())));
  window.show(showCommand);

  // The message loop also watches the guard: one that ends before the program is replaced.
  for (;;) {
    const HANDLE guardProcess = guard.guardProcess();
    const DWORD watched = guardProcess ? 1 : 0;
    if (MsgWaitForMultipleObjectsEx(watched, &guardProcess, INFINITE, QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0 &&
        watched) {
      guard.restartAfterItEnded();
      continue;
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
