#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ports/EventDispatch.h"
#include "ports/TrayIcon.h"
#include "ui/Unit1.h"
#include "ui/win32/Win32ButtonLabel.h"
#include "ui/win32/Win32Controls.h"
#include "ui/win32/Win32StatusPanel.h"

// The one window of the program: creates the controls from the window layout, scales them to
// the monitor's DPI, and routes every Win32 event to the window logic. No error raised by a
// handler crosses a Win32 callback: each shows in the common error box.
class Win32MainWindow {
 public:
  static void RegisterClasses(HINSTANCE instance);
  // Creates the window and runs the creation handler; the window is not shown yet. The
  // system's events run through the dispatch as the window's own handlers do; the application
  // title names the task-bar button and the error box.
  // The notification icon is given, its clicks told to this window's logic until it goes.
  Win32MainWindow(HINSTANCE instance, Session& session, EventDispatch& dispatch, TrayIcon& tray,
                  const std::string& applicationTitle);
  ~Win32MainWindow();
  HWND handle() const { return window_; }
  // Shows the window as the launcher asked; a start asked minimised minimises the application.
  void show(int showCommand);

 private:
  template <LRESULT (Win32MainWindow::*Handle)(UINT, WPARAM, LPARAM)>
  static LRESULT CALLBACK Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleApplication(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  void applyScale(int dpi);
  // The details dialog and the per-program settings, modal, while no run is on.
  void showDetails();
  void showProfiles();
  void showBindings();
  // Marks a handler as running for its lifetime.
  class HandlerScope {
   public:
    explicit HandlerScope(bool& running) : running_(running), outer_(running) { running_ = true; }
    ~HandlerScope() { running_ = outer_; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    bool& running_;
    bool outer_;
  };

  void closeRequest(UINT message);
  void run(void (TfrmMain::*handler)());
  void runKeyUp(void (TfrmMain::*handler)(std::uint16_t), std::uint16_t key);
  // Runs one handler of the window logic, marked as running; its error shows in the box after.
  // Answers whether it took the event (ran to its end).
  bool runHandler(const std::function<void()>& handler);
  void showErrorBox(const std::string& text);
  bool isOwnSurface(HWND window) const;

  // The hidden application window, as classic Windows frameworks have it: titled with the
  // application title, it owns the main window and carries the task-bar button, with minimise
  // and restore.
  HWND application_ = nullptr;
  HWND window_ = nullptr;
  HINSTANCE instance_;
  Session& session_;
  EventDispatch& dispatch_;
  TrayIcon& tray_;
  std::wstring applicationTitle_;
  HWND labelWindows_[6]{};  // Label1-4, lblKeyCode, lblBtn
  HWND cmbCheckKey_ = nullptr, cmbPuncher_ = nullptr;
  HWND txtCheckKeyTime_ = nullptr, txtPunchTime_ = nullptr;
  HWND pnlAct_ = nullptr;
  HWND chkShift_ = nullptr, chkCTRL_ = nullptr, chkAlt_ = nullptr;
  HFONT font_ = nullptr, buttonFont_ = nullptr;
  int dpi_ = 96;
  // The language the controls are placed for.
  Language language_ = Language::Japanese;
  bool handlerRunning_ = false;

  std::unique_ptr<Win32ButtonLabel> button_;
  std::unique_ptr<Win32Form> form_;
  std::unique_ptr<Win32Label> labels_[6];
  std::unique_ptr<Win32StatusPanel> panel_;
  std::unique_ptr<Win32ComboBox> checkKeyBox_, puncherBox_;
  std::unique_ptr<Win32TextInput> scanBox_, punchBox_;
  std::unique_ptr<Win32CheckBox> shiftBox_, ctrlBox_, altBox_;
  std::unique_ptr<TfrmMain> frmMain_;
};
