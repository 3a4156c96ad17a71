#include "ui/win32/DetailsDialog.h"

#include <algorithm>

#include "desktop/DpiScale.h"
#include "ui/DetailsDialogLayout.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Controls.h"

namespace {

constexpr const wchar_t* kClassName = L"KeyhammerDetails";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

struct Dialog {
  const std::function<bool(const DetailsTexts&)>* take;
  HWND window = nullptr;
  bool done = false;
};

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (dialog && message == WM_COMMAND) {
    if (LOWORD(wParam) == IDOK) {
      const DetailsTexts texts{WindowText(GetDlgItem(window, details_layout::PressTimeField.id)),
                               WindowText(GetDlgItem(window, details_layout::CountField.id))};
      if ((*dialog->take)(texts)) dialog->done = true;
      return 0;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      dialog->done = true;
      return 0;
    }
  }
  if (dialog && message == WM_CLOSE) {
    dialog->done = true;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void ShowDetailsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                       const DetailsTexts& texts,
                       const std::function<bool(const DetailsTexts&)>& take) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DialogProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // registered once; later calls find it there

  RECT frame{0, 0, ScaleForDpi(details_layout::ClientWidth, dpi),
             ScaleForDpi(details_layout::ClientHeight, dpi)};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi));
  RECT ownerRect;
  GetWindowRect(owner, &ownerRect);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Over the window the user is looking at, wholly on its screen.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  const int left = std::clamp(
      static_cast<int>((ownerRect.left + ownerRect.right - width) / 2), static_cast<int>(area.left),
      std::max(static_cast<int>(area.left), static_cast<int>(area.right) - width));
  const int top = std::clamp(
      static_cast<int>((ownerRect.top + ownerRect.bottom - height) / 2), static_cast<int>(area.top),
      std::max(static_cast<int>(area.top), static_cast<int>(area.bottom) - height));

  Dialog dialog{&take};
  dialog.window =
      CreateWindowExW(kExStyle, kClassName, Widen(details_layout::Title).c_str(), kStyle, left, top,
                      width, height, owner, nullptr, instance, &dialog);
  const auto create = [&](const wchar_t* kind, DWORD style, DWORD exStyle,
                          const layout::Control& control) {
    const layout::Box box = layout::ScaleForDpi(control.box, dpi);
    const HWND child = CreateWindowExW(
        exStyle, kind, Widen(control.caption).c_str(), WS_CHILD | WS_VISIBLE | style, box.left,
        box.top, box.width, box.height, dialog.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return child;
  };
  constexpr DWORD labelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  constexpr DWORD editStyle = WS_TABSTOP | ES_AUTOHSCROLL;
  create(L"STATIC", labelStyle, 0, details_layout::PressTimeLabel);
  const HWND pressTime =
      create(L"EDIT", editStyle, WS_EX_CLIENTEDGE, details_layout::PressTimeField);
  create(L"STATIC", labelStyle, 0, details_layout::PressTimeNote);
  create(L"STATIC", labelStyle, 0, details_layout::CountLabel);
  const HWND count = create(L"EDIT", editStyle, WS_EX_CLIENTEDGE, details_layout::CountField);
  create(L"STATIC", labelStyle, 0, details_layout::CountNote);
  create(L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, details_layout::Ok);
  create(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, details_layout::Cancel);
  for (const auto& [field, text] : {std::pair{pressTime, texts.pressTime}, {count, texts.count}}) {
    SendMessageW(field, EM_LIMITTEXT, details_layout::FieldMaxLength, 0);
    SetWindowTextUtf8(field, text);
  }

  EnableWindow(owner, FALSE);
  ShowWindow(dialog.window, SW_SHOW);
  SetFocus(pressTime);
  SendMessageW(pressTime, EM_SETSEL, 0, -1);
  MSG message{};
  while (!dialog.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(dialog.window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  DestroyWindow(dialog.window);
}
