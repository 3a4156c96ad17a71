/*
 * Provides the other programs and windows that the tests bring to the front or let listen to the
 * keys. DirectInputReader and ProgramWindow start a helper executable found beside the test
 * driver, and their destructors ask it to quit, killing it after 5 s. OtherWindow stays inside the
 * driver, on a thread that owns the window and handles its messages. A helper that fails to start
 * throws nothing here: the object stays not ready or without a window, so a test has to check that
 * first.
 */
#include "OtherPrograms.h"

#include <fstream>

#include "KeyhammerProcess.h"

namespace {

// Takes the folder from the driver's own path, so the helpers are found whatever the current
// directory is.
std::filesystem::path BesideTheDriver(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path() / name;
}

// Reads the whole file from the start on each call, as the reader process keeps adding to it. A
// file that does not exist yet gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace

DirectInputReader::DirectInputReader(const std::filesystem::path& output) : output_(output) {
  std::wstring command =
      L"\"" + BesideTheDriver(L"dinput_reader.exe").wstring() + L"\" \"" + output.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into the command line, hence the non-const string and data(). On
  // failure process_ stays zeroed, which is how the destructor knows there is nothing to end.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    return;
  }
  // The reader's first line is "ready". If it does not come in time, ready_ stays false.
  ready_ = WaitFor([this] {
    const auto lines = Lines(output_);
    return !lines.empty() && lines.front() == "ready";
  });
}

DirectInputReader::~DirectInputReader() {
  if (!process_.hProcess) return;
  // Let go of the device the way a game does when it quits: killed, it leaves Wine's keyboard
  // hooks to time out on it.
  std::ofstream(std::filesystem::path(output_.wstring() + L".stop"));
  if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 0);
    // TerminateProcess returns before the process is gone, so its end is waited for as well.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hProcess);
  CloseHandle(process_.hThread);
}

std::vector<std::string> DirectInputReader::changes() const {
  std::vector<std::string> lines = Lines(output_);
  if (!lines.empty()) lines.erase(lines.begin());  // "ready"
  return lines;
}

OtherWindow::OtherWindow(const std::wstring& title, const wchar_t* windowClass) {
  if (windowClass) {
    WNDCLASSW registered{};
    registered.lpfnWndProc = DefWindowProcW;
    registered.hInstance = GetModuleHandleW(nullptr);
    registered.lpszClassName = windowClass;
    RegisterClassW(&registered);  // once per driver: later calls find it registered
  }
  const HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Windows delivers a window's messages to the thread that created it, so creation, message loop
  // and destruction all happen in here. The title is copied, but windowClass is a bare pointer: it
  // stays valid because the constructor waits until the window exists.
  thread_ = std::thread([this, title, windowClass, created] {
    threadId_ = GetCurrentThreadId();
    window_ = CreateWindowExW(0, windowClass ? windowClass : L"STATIC", title.c_str(),
                              WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 200, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    // Shown and drawn before anybody brings it to the front, as a window a user clicks is.
    UpdateWindow(window_);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    // Set once window_ and threadId_ are written and the first messages are handled. The
    // constructor returns after this, so both can then be read from the test's thread, and the
    // thread has a message queue for destroy() to post to.
    SetEvent(created);
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    // DestroyWindow works only on the creating thread, which is why destroy() posts WM_QUIT
    // instead of calling it.
    if (IsWindow(window_)) DestroyWindow(window_);
  });
  WaitForSingleObject(created, INFINITE);
  CloseHandle(created);
}

OtherWindow::~OtherWindow() {
  destroy();
}

bool OtherWindow::bringToFront() const {
  SetForegroundWindow(window_);
  // Windows may refuse or delay the request, so the answer comes from what really is in front.
  return WaitFor([this] { return GetForegroundWindow() == window_; }, 2000);
}

void OtherWindow::destroy() {
  // Makes a second call harmless: a test may destroy the window early, and the destructor calls
  // this again.
  if (!thread_.joinable()) return;
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

ProgramWindow::ProgramWindow(const std::filesystem::path& file, const std::wstring& windowClass,
                             const std::wstring& title) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::copy_file(BesideTheDriver(L"program_window.exe"), file,
                             std::filesystem::copy_options::overwrite_existing, error);
  std::wstring command = L"\"" + file.wstring() + L"\" \"" + windowClass + L"\" \"" + title + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Covers the folder too: if it could not be made, the copy into it fails and sets the error.
  if (error) {
    whyNot_ = "copying it: " + error.message();
    return;
  }
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    whyNot_ = "CreateProcess: error " + std::to_string(GetLastError());
    return;
  }
  // The window belongs to another process, so it is looked up by class and title; both together
  // must be unique among the open windows.
  const bool shown = WaitFor([&] {
    const HWND found = FindWindowW(windowClass.c_str(), title.c_str());
    if (!found || !IsWindowVisible(found)) return false;
    window_ = found;
    return true;
  });
  if (!shown) whyNot_ = "no window within 5 s";
  // Drawn and waiting for input, as a window a user clicks is.
  WaitForInputIdle(process_.hProcess, 5000);
}

ProgramWindow::~ProgramWindow() {
  if (!process_.hProcess) return;
  // Closing its window ends the helper. Without a window nothing asks it to quit, and it is killed
  // after the wait.
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hProcess);
  CloseHandle(process_.hThread);
}

bool ProgramWindow::bringToFront() const {
  // With no window the wait below could succeed wrongly, since GetForegroundWindow also returns
  // null when nothing is in front.
  if (!window_) return false;
  SetForegroundWindow(window_);
  return WaitFor([this] { return GetForegroundWindow() == window_; }, 2000);
}
