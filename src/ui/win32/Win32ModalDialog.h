#pragma once

#include <windows.h>

#include <functional>

#include "ui/MainWindowLayout.h"

// A dialog of the program's, modal over its owner: a window of the given class, placed over the
// owner and wholly on its screen, with controls laid out at the owner's DPI in its font. Its
// messages go to `handle`, which answers whether it took one; the window's close button closes
// it. The window goes once it is closed, or with this object.
class Win32ModalDialog {
 public:
  using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

  Win32ModalDialog(HINSTANCE instance, const wchar_t* className, HWND owner, HFONT font, int dpi,
                   Language language, Text title, int clientWidth, int clientHeight,
                   Handler handle);
  ~Win32ModalDialog();
  Win32ModalDialog(const Win32ModalDialog&) = delete;
  Win32ModalDialog& operator=(const Win32ModalDialog&) = delete;

  HWND handle() const { return window_; }
  // A child control from the layout, its caption in the dialog's language; `extraHeight` (in
  // layout pixels) for a drop-down's list.
  HWND create(const wchar_t* kind, DWORD style, DWORD exStyle, const layout::Control& control,
              int extraHeight = 0);
  // The controls the dialogs are made of, each from the layout, in tab order as they are made.
  HWND label(const layout::Control& control);
  HWND edit(const layout::Control& control);
  // A label and the edit box it names.
  HWND field(const layout::Control& label, const layout::Control& edit);
  // A label and the key list it names: key names typed in or chosen from a drop-down.
  HWND keyBox(const layout::Control& label, const layout::Control& box);
  HWND checkBox(const layout::Control& control);
  HWND button(const layout::Control& control);
  HWND defaultButton(const layout::Control& control);
  HWND listBox(const layout::Control& control);
  // Shows the dialog with the owner disabled, and returns once it is closed (or the program
  // is asked to quit: the request is passed on).
  void run(HWND focus);
  void close() { done_ = true; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  HWND owner_;
  HFONT font_;
  int dpi_;
  Language language_;
  Handler handle_;
  HWND window_ = nullptr;
  bool done_ = false;
};
