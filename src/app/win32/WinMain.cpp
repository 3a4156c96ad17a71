#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include "platform/win32/Win32KeyGuard.h"
#include "ui/win32/MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  if (const auto guardExit = RunAsGuardIfAsked()) return *guardExit;
  // A crash ends the process at once instead of waiting behind a crash box, so the guard
  // releases the keys it held without a person having to click first.
  SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
  HeldKeyRecord& heldKeys = StartKeyGuard();
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  MainWindow::RegisterClasses(instance);
  MainWindow window(instance, heldKeys);
  window.show(showCommand);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The dialog manager gives the window its tab order.
    if (!IsDialogMessageW(window.handle(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}
