#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// The DirectInput 8 keyboard reader, run as a program of its own beside Keyhammer.exe.
class DirectInputReader {
 public:
  // Started from beside the driver; ready once its device reads.
  explicit DirectInputReader(const std::filesystem::path& output);
  ~DirectInputReader();
  bool ready() const { return ready_; }
  // Every key change it was given so far, as "0x1C down".
  std::vector<std::string> changes() const;

 private:
  std::filesystem::path output_;
  PROCESS_INFORMATION process_{};
  bool ready_ = false;
};

// A top-level window of another program, as a game's would be, on a thread of its own that
// keeps its messages flowing; given a window class, one of that class (the task bar's, say).
class OtherWindow {
 public:
  explicit OtherWindow(const std::wstring& title, const wchar_t* windowClass = nullptr);
  ~OtherWindow();
  HWND handle() const { return window_; }
  // Brought to the front, as a click on it or Alt+Tab does; true once it is.
  bool bringToFront() const;
  void destroy();

 private:
  std::thread thread_;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
};

// Another program with a window of the given class and title, run from a copy of
// program_window.exe under the given file name (a game's, to the per-program settings).
class ProgramWindow {
 public:
  ProgramWindow(const std::filesystem::path& file, const std::wstring& windowClass,
                const std::wstring& title);
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;
  // Its window, once it shows; none where it never did.
  HWND handle() const { return window_; }
  // Why there is no window, for a failure to say; empty once it showed.
  const std::string& whyNot() const { return whyNot_; }
  bool bringToFront() const;

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  std::string whyNot_;
};
