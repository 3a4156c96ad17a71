// Reads the keyboard as many games do, through DirectInput 8 in the background and shared
// with other programs, and writes every key change it is given to a file, a line each, as
// "0x1C down": the DIK code (the scan code, 0x80 added for an extended key).
// Usage: dinput_reader.exe OUTPUT_FILE. "ready" is the first line once the device reads; it
// ends, letting the device go, when a file OUTPUT_FILE.stop appears.
#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>
// dinput.h needs windows.h first.
#include <dinput.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  FILE* out = _wfopen(argv[1], L"w");
  if (!out) return 2;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The cooperative level wants a top-level window; it never shows.
  const HWND window = CreateWindowExW(0, L"STATIC", L"DirectInput reader", WS_OVERLAPPED, 0, 0, 10,
                                      10, nullptr, nullptr, instance, nullptr);
  IDirectInput8W* input = nullptr;
  IDirectInputDevice8W* keyboard = nullptr;
  if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                reinterpret_cast<void**>(&input), nullptr)) ||
      FAILED(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr)) ||
      FAILED(keyboard->SetDataFormat(&c_dfDIKeyboard)) ||
      FAILED(keyboard->SetCooperativeLevel(window, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE))) {
    return 1;
  }
  DIPROPDWORD bufferSize{};
  bufferSize.diph.dwSize = sizeof bufferSize;
  bufferSize.diph.dwHeaderSize = sizeof bufferSize.diph;
  bufferSize.diph.dwHow = DIPH_DEVICE;
  bufferSize.dwData = 256;
  keyboard->SetProperty(DIPROP_BUFFERSIZE, &bufferSize.diph);
  if (FAILED(keyboard->Acquire())) return 1;
  std::fputs("ready\n", out);
  std::fflush(out);

  const std::wstring stop = std::wstring(argv[1]) + L".stop";
  while (GetFileAttributesW(stop.c_str()) == INVALID_FILE_ATTRIBUTES) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    DIDEVICEOBJECTDATA data[64];
    DWORD count = 64;
    if (SUCCEEDED(keyboard->GetDeviceData(sizeof data[0], data, &count, 0))) {
      for (DWORD i = 0; i < count; ++i) {
        std::fprintf(out, "0x%02lX %s\n", data[i].dwOfs, (data[i].dwData & 0x80) ? "down" : "up");
      }
      if (count > 0) std::fflush(out);
    }
    Sleep(1);
  }
  keyboard->Unacquire();
  keyboard->Release();
  input->Release();
  DestroyWindow(window);
  std::fclose(out);
  return 0;
}
