// A program with one top-level window of a given class and title, as a game is to the
// per-program settings: run under the file name a test gives its copy. It ends when the window
// is closed. Usage: program_window CLASS TITLE
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 3) return 2;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  };
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = arguments[1];
  RegisterClassW(&windowClass);
  const HWND window = CreateWindowExW(0, arguments[1], arguments[2], WS_OVERLAPPEDWINDOW, 600, 350,
                                      240, 120, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  LocalFree(arguments);
  return 0;
}
