/*
 * Keeps a tray icon in step with the look it is given and turns the shell's callbacks into calls
 * on the click handlers. Showing builds an icon handle and a wide tip, which stay stored so that
 * the icon can be added again from them when the shell restarts. The shell's messages reach a
 * window owned by this object, whose handler calls activate or runs the popup menu.
 */
#include "platform/win32/Win32NotifyIcon.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "text/WideText.h"

namespace {

constexpr UINT kCallbackMessage = WM_APP + 2;
constexpr UINT kIconId = 1;

HICON CreateIconFrom(const IconPicture& picture) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = picture.size;
  header.bV5Height = -picture.size;  // top-down, as the picture's rows are
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                          DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  // The picture's pixels are straight alpha, and either fully opaque or fully clear.
  std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<std::uint32_t*>(bits));
  const HBITMAP mask = CreateBitmap(picture.size, picture.size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  const HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are freed here whether or not it succeeded.
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

}  // namespace

// The restart message's number is registered before the window exists, since handle() compares
// against it from the window's first messages on.
Win32NotifyIcon::Win32NotifyIcon()
    : taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")),
      window_([this](UINT message, WPARAM wParam,
                     LPARAM lParam) { return handle(message, wParam, lParam); },
              Win32MessageWindow::Kind::HiddenTopLevel) {
  // An elevated program hears from a shell of a lower level only what it lets through: without
  // this, its icon would not come back when Explorer restarts.
  ChangeWindowMessageFilterEx(window_.handle(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
}

Win32NotifyIcon::~Win32NotifyIcon() {
  hide();
}

NOTIFYICONDATAW Win32NotifyIcon::data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_.handle();
  data.uID = kIconId;
  data.uFlags = flags;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = icon_;
  // The zeroed structure supplies the final null: szTip has 128 places, so a tip of 200 characters
  // is cut to 127.
  wcsncpy(data.szTip, tip_.c_str(), std::size(data.szTip) - 1);
  data.uVersion = NOTIFYICON_VERSION_4;
  return data;
}

void Win32NotifyIcon::show(const TrayLook& look) {
  const HICON old = icon_;
  icon_ = CreateIconFrom(PictureOfSize(look.pictures, GetSystemMetrics(SM_CXSMICON)));
  tip_ = Widen(look.tip);
  if (shown_) {
    NOTIFYICONDATAW modified = data(NIF_ICON | NIF_TIP | NIF_SHOWTIP);
    Shell_NotifyIconW(NIM_MODIFY, &modified);
  } else {
    add();
  }
  // The previous icon is freed only after the shell has been given the new one.
  if (old) DestroyIcon(old);
}

void Win32NotifyIcon::add() {
  NOTIFYICONDATAW added = data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  // Where the shell is not there yet, it asks for the icon when it starts.
  shown_ = true;
  // The version is set again after each successful add, because handle() reads the callback in the
  // version 4 layout.
  if (Shell_NotifyIconW(NIM_ADD, &added)) Shell_NotifyIconW(NIM_SETVERSION, &added);
}

void Win32NotifyIcon::hide() {
  if (shown_) {
    NOTIFYICONDATAW removed = data(0);
    Shell_NotifyIconW(NIM_DELETE, &removed);
    shown_ = false;
  }
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
}

bool Win32NotifyIcon::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == taskbarCreated_) {
    if (shown_) add();
    return true;
  }
  // In version 4 the low word of lParam holds the event and the high word the icon's id:
  // 0x0001007B is WM_CONTEXTMENU (0x007B) for icon 1.
  if (message != kCallbackMessage || HIWORD(lParam) != kIconId) return false;
  switch (LOWORD(lParam)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
      if (clicks().activate) clicks().activate();
      break;
    case WM_CONTEXTMENU:
      // wParam holds signed screen coordinates here: on a monitor left of the primary one, x is
      // negative.
      popUpMenu(GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam));
      break;
    default:
      break;
  }
  return true;
}

void Win32NotifyIcon::popUpMenu(int x, int y) {
  if (!clicks().menu || !clicks().choose) return;
  const std::vector<TrayMenuEntry> entries = clicks().menu();
  const HMENU menu = CreatePopupMenu();
  for (const TrayMenuEntry& entry : entries) {
    if (entry.text.empty()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT flags =
        MF_STRING | (entry.checked ? MF_CHECKED : 0) | (entry.enabled ? 0 : MF_GRAYED);
    AppendMenuW(menu, flags, static_cast<UINT_PTR>(entry.command), Widen(entry.text).c_str());
  }
  // The menu closes when the user clicks elsewhere only if its window is in front.
  SetForegroundWindow(window_.handle());
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, window_.handle(), nullptr));
  PostMessageW(window_.handle(), WM_NULL, 0, 0);
  DestroyMenu(menu);
  // 0 means the menu was dismissed or failed, so an entry needs a command above 0 to be chosen.
  if (chosen > 0) clicks().choose(static_cast<int>(chosen));
}
