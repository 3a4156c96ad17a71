/*
 * Builds a modal window by hand from a plain window class and runs its own message loop until the
 * user is done. The Dialog on ShowDetailsDialog's stack is the shared state: its address travels
 * through CreateWindowExW into the window's user data, DialogProc sets done there, and the loop
 * watches it. The procedure does not destroy the window; that comes after the loop, once the owner
 * is enabled again.
 */
#include "ui/win32/DetailsDialog.h"

#include "desktop/DpiScale.h"
#include "ui/DetailsDialogLayout.h"
#include "ui/ScreenPlacement.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Controls.h"

namespace {

constexpr const wchar_t* kClassName = L"KeyhammerDetails";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Shared by the window procedure and the loop. It points to the caller's function, which stays
// valid for as long as ShowDetailsDialog runs.
struct Dialog {
  const std::function<bool(const std::vector<std::string>&)>* take;
  std::vector<HWND> fields = {};
  bool done = false;
};

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  // Messages that come before WM_NCCREATE find null here and go to the default handling.
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (dialog && message == WM_COMMAND) {
    if (LOWORD(wParam) == IDOK) {
      std::vector<std::string> texts;
      for (HWND field : dialog->fields) texts.push_back(WindowText(field));
      // A refusal leaves done false, so the loop goes on and the typed texts stay.
      if ((*dialog->take)(texts)) dialog->done = true;
      return 0;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      dialog->done = true;
      return 0;
    }
  }
  // Kept from DefWindowProcW, which would destroy the window while the loop still uses it.
  if (dialog && message == WM_CLOSE) {
    dialog->done = true;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Over the window the user is looking at, wholly on its screen.
POINT PlaceOver(HWND owner, int width, int height) {
  RECT ownerRect;
  GetWindowRect(owner, &ownerRect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  const ScreenPosition place =
      CenteredOver({ownerRect.left, ownerRect.top, ownerRect.right, ownerRect.bottom}, width,
                   height, {area.left, area.top, area.right, area.bottom});
  return {place.left, place.top};
}

}  // namespace

void ShowDetailsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                       const std::vector<DetailsField>& fields,
                       const std::function<bool(const std::vector<std::string>&)>& take) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DialogProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // registered once; later calls find it there

  const int rows = static_cast<int>(fields.size());
  RECT frame{0, 0, ScaleForDpi(details_layout::ClientWidth, dpi),
             ScaleForDpi(details_layout::ClientHeight(rows), dpi)};
  // The rectangle goes in as the client area and comes out as the whole window, with left and top
  // below zero. If 0 to 300 became -3 to 303, the subtraction would give a width of 306.
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const POINT place = PlaceOver(owner, width, height);

  Dialog dialog{&take};
  const HWND window =
      CreateWindowExW(kExStyle, kClassName, Widen(details_layout::Title).c_str(), kStyle, place.x,
                      place.y, width, height, owner, nullptr, instance, &dialog);
  const auto create = [&](const wchar_t* kind, DWORD style, DWORD exStyle,
                          const layout::Control& control) {
    const layout::Box box = layout::ScaleForDpi(control.box, dpi);
    const HWND child = CreateWindowExW(
        exStyle, kind, Widen(control.caption).c_str(), WS_CHILD | WS_VISIBLE | style, box.left,
        box.top, box.width, box.height, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return child;
  };
  constexpr DWORD labelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  constexpr DWORD editStyle = WS_TABSTOP | ES_AUTOHSCROLL;
  for (int i = 0; i < rows; ++i) {
    const DetailsField& field = fields[static_cast<std::size_t>(i)];
    const details_layout::Row row =
        details_layout::RowAt(i, field.label.c_str(), field.note.c_str());
    create(L"STATIC", labelStyle, 0, row.label);
    const HWND edit = create(L"EDIT", editStyle, WS_EX_CLIENTEDGE, row.field);
    create(L"STATIC", labelStyle, 0, row.note);
    SendMessageW(edit, EM_LIMITTEXT, details_layout::FieldMaxLength, 0);
    SetWindowTextUtf8(edit, field.text);
    // Kept in the order of the rows, so the texts handed to take have the same indexes as the
    // fields.
    dialog.fields.push_back(edit);
  }
  create(L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, details_layout::Ok(rows));
  create(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, details_layout::Cancel(rows));

  // From here on the user cannot reach the owner, which is what makes the dialog modal.
  EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  if (!dialog.fields.empty()) {
    SetFocus(dialog.fields.front());
    SendMessageW(dialog.fields.front(), EM_SETSEL, 0, -1);
  }
  MSG message{};
  // Ends on done, on WM_QUIT (0) or on an error (-1).
  while (!dialog.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Enter and Esc are dealt with here; Enter and Esc reach DialogProc as WM_COMMAND.
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // This loop has taken a WM_QUIT meant for the program's outer loop, so it is posted again with
  // its exit code.
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  // Enabled before the dialog goes: with the owner still disabled, the system would activate some
  // other window.
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  DestroyWindow(window);
}
