#pragma once

#include <windows.h>

#include "desktop/DpiScale.h"
#include "ui/Controls.h"

// The status panel: a 1 px raised outer bevel, its caption centred, and the indicator bar
// drawn over it as a rectangle in not-xor pen mode, clipped to the panel.
class Win32StatusPanel : public Captioned, public Indicator {
 public:
  static void RegisterClass(HINSTANCE instance);
  static constexpr const wchar_t* ClassName = L"KeyhammerStatusPanel";

  // Takes over a window of ClassName.
  explicit Win32StatusPanel(HWND window);

  std::string caption() const override;
  void setCaption(const std::string& text) override;
  void setLit(bool lit) override;
  std::uint32_t litColour() const override;
  void setScale(int dpi) { dpi_ = dpi; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HDC dc) const;
  int scaled(int pixels) const { return ScaleForDpi(pixels, dpi_); }

  HWND window_;
  bool lit_ = false;
  int dpi_ = 96;
  HFONT font_ = nullptr;
};
