/*
 * Paints the status panel as a custom window class and connects each window to its C++ object
 * through GWLP_USERDATA. The setters change the window's text or the lit flag and invalidate it;
 * the next WM_PAINT then redraws everything from that state. The class must be registered before a
 * window of it is created, and the object attached before the window handles its own painting and
 * font.
 */
#include "ui/win32/Win32StatusPanel.h"

#include <string>

#include "text/WideText.h"
#include "ui/MainWindowLayout.h"
#include "ui/win32/Win32Controls.h"

void Win32StatusPanel::RegisterClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = ClassName;
  RegisterClassExW(&windowClass);
}

// Messages before this point get default handling, so a font set earlier is not remembered. The
// window keeps a raw pointer: the object must not move, and must outlive the window's messages.
Win32StatusPanel::Win32StatusPanel(HWND window) : window_(window) {
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::string Win32StatusPanel::caption() const {
  return WindowText(window_);
}

void Win32StatusPanel::setCaption(const std::string& text) {
  SetWindowTextUtf8(window_, text);
  // Default handling stores the text but does not repaint a window of a custom class.
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32StatusPanel::setLit(bool lit) {
  if (lit == lit_) return;
  lit_ = lit;
  InvalidateRect(window_, nullptr, FALSE);
}

// COLORREF keeps red in its low byte, and this returns it in the high one: red 0, green 120, blue
// 215 is 0x00D77800 going in and 0x0078D7 coming out.
std::uint32_t Win32StatusPanel::litColour() const {
  const COLORREF colour = GetSysColor(COLOR_ACTIVECAPTION);
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

LRESULT CALLBACK Win32StatusPanel::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* panel = reinterpret_cast<Win32StatusPanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (panel) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        panel->paint(dc);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_ERASEBKGND:
        // Claims the background is erased, because paint fills the whole client area; erasing
        // first would flicker.
        return 1;
      case WM_SETFONT:
        // The font is only borrowed: the panel never deletes it, so it must stay valid while set
        // here.
        panel->font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_GETFONT:
        return reinterpret_cast<LRESULT>(panel->font_);
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32StatusPanel::paint(HDC dc) const {
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

  const int bevel = scaled(1);
  const RECT topEdge{client.left, client.top, client.right, client.top + bevel};
  const RECT leftEdge{client.left, client.top, client.left + bevel, client.bottom};
  const RECT bottomEdge{client.left, client.bottom - bevel, client.right, client.bottom};
  const RECT rightEdge{client.right - bevel, client.top, client.right, client.bottom};
  FillRect(dc, &topEdge, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  FillRect(dc, &leftEdge, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  // The shadow edges come after the highlights and so win the two shared corners, bottom left and
  // top right.
  FillRect(dc, &bottomEdge, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &rightEdge, GetSysColorBrush(COLOR_BTNSHADOW));

  const std::wstring text = Widen(caption());
  RECT inside{client.left + bevel, client.top + bevel, client.right - bevel, client.bottom - bevel};
  const HGDIOBJ oldFont = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // DT_VCENTER needs DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as itself.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);

  const COLORREF activeCaption = GetSysColor(COLOR_ACTIVECAPTION);
  const HPEN pen = CreatePen(PS_SOLID, bevel, activeCaption);
  // Not-xor with white leaves the pixels beneath unchanged, so an unlit bar shows just its
  // outline. With a channel of 0x78, a 0xF0 background becomes 0x77 and black text 0x87, so the
  // caption still shows through a lit bar; it must be drawn first.
  const HBRUSH brush = CreateSolidBrush(lit_ ? activeCaption : RGB(255, 255, 255));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const int oldMode = SetROP2(dc, R2_NOTXORPEN);
  const layout::Box& bar = layout::shpOnOff;
  Rectangle(dc, scaled(bar.left), scaled(bar.top), scaled(bar.left + bar.width),
            scaled(bar.top + bar.height));
  SetROP2(dc, oldMode);
  // The pen and brush must be out of the device context before they are deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}
