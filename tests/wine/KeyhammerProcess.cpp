/*
 * Starts the program, finds its main window and its guard process from outside, and drives them
 * through window messages, injected input and process handles. The constructor polls for the
 * window, waits until the program is idle, then polls for the guard child; a failed start leaves
 * only the error code set. Clicks and typing go to whatever is under the pointer or has the focus,
 * so the window must be reachable on the desktop. A separate path runs the program with its output
 * redirected and collects the text and the exit code.
 */
#include "KeyhammerProcess.h"

#include <tlhelp32.h>

#include <vector>

namespace {

// What the window enumeration looks for and where it puts its hit; found stays null when no window
// fits.
struct Search {
  DWORD processId;
  const wchar_t* windowClass;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t windowClass[64];
  GetClassNameW(window, windowClass, 64);
  if (owner == search->processId && wcscmp(windowClass, search->windowClass) == 0 &&
      (!search->visibleOnly || IsWindowVisible(window))) {
    search->found = window;
    // FALSE ends the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

HWND FindWindowOf(DWORD processId, const wchar_t* windowClass, bool visibleOnly = true) {
  Search search{processId, windowClass, visibleOnly, nullptr};
  EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Calls back with each process in the system.
void ForEachProcess(const std::function<void(const PROCESSENTRY32W&)>& visit) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set first.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    visit(entry);
  }
  CloseHandle(snapshot);
}

// A child of the process other than the one given.
HANDLE OpenChildProcess(DWORD parentId, DWORD otherThan = 0) {
  DWORD childId = 0;
  // Of several children the last one listed wins; with none the result is null. The caller closes
  // the handle.
  ForEachProcess([&](const PROCESSENTRY32W& entry) {
    if (entry.th32ParentProcessID == parentId && entry.th32ProcessID != otherThan) {
      childId = entry.th32ProcessID;
    }
  });
  return childId ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                               FALSE, childId)
                 : nullptr;
}

POINT CentreOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

int KeyhammerProcessCount() {
  int count = 0;
  ForEachProcess([&](const PROCESSENTRY32W& entry) {
    if (_wcsicmp(entry.szExeFile, L"Keyhammer.exe") == 0) ++count;
  });
  return count;
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  // The condition is tested before the clock, so it runs at least once even with a timeout of 0,
  // and what it stores, such as a handle, lasts after the wait.
  while (!condition()) {
    if (GetTickCount64() > end) return false;
    Sleep(5);
  }
  return true;
}

void PressKey(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void TapKey(WORD vk) {
  PressKey(vk, false);
  Sleep(30);
  PressKey(vk, true);
  Sleep(30);
}

void TapKeyTimes(WORD vk, int times) {
  std::vector<INPUT> inputs(static_cast<std::size_t>(times) * 2);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = vk;
    // Even entries press and odd ones release: 3 taps make 6 entries, with key-ups at 1, 3 and 5.
    inputs[i].ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Sleep(30);
}

void ClickAt(POINT point) {
  SetCursorPos(point.x, point.y);
  Sleep(30);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &inputs[0], sizeof(INPUT));
  Sleep(30);
  SendInput(1, &inputs[1], sizeof(INPUT));
  Sleep(60);
}

void ClickControl(HWND dialog, int id) {
  RECT box;
  GetWindowRect(GetDlgItem(dialog, id), &box);
  ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}

std::wstring KeyhammerProcess::TextOf(HWND window) {
  wchar_t buffer[512] = {};
  DWORD_PTR length = 0;
  // A window that does not answer holds the caller for about 2 s at most; longer texts are cut to
  // fit the buffer.
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 2000,
                      &length);
  return std::wstring(buffer, length);
}

KeyhammerProcess::KeyhammerProcess(const std::wstring& executable,
                                   const std::filesystem::path& directory, WORD showCommand) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (showCommand != SW_SHOWNORMAL) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
  }
  // CreateProcessW may write into the command line, so it gets a string of its own; the quotes
  // keep a path with spaces in one piece.
  std::wstring commandLine = L"\"" + executable + L"\"";
  if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.wstring().c_str(), &startup, &process_)) {
    startError_ = GetLastError();
    return;
  }
  if (showCommand == SW_SHOWMINNOACTIVE) {
    // Nothing to see: the program is minimised to its task-bar button.
    WaitFor(
        [this] {
          // A minimised main window is hidden, so the search takes invisible windows too and the
          // owner's iconic state tells when the start is done.
          window_ = FindWindowOf(process_.dwProcessId, L"TfrmMain", false);
          return window_ && IsIconic(owner());
        },
        20000);
  } else {
    WaitFor([this] { return (window_ = FindWindowOf(process_.dwProcessId, L"TfrmMain")); }, 20000);
    if (window_) SetForegroundWindow(window_);
  }
  // What a user waits for: the program drawn and waiting for input. A new Wine prefix makes a
  // program's first moments slow (fonts, the desktop process), and a window can be visible
  // well before its program reads its first input.
  if (window_) WaitForInputIdle(process_.hProcess, 20000);
  // The program starts its guard before its window; the system's list of processes is read
  // until it shows the child (once, in a run, a single look right after the start missed it).
  WaitFor([this] { return (guard_ = OpenChildProcess(process_.dwProcessId)) != nullptr; }, 5000);
}

KeyhammerProcess::~KeyhammerProcess() {
  // Null after a failed start, when there is nothing to end or close.
  if (process_.hProcess) {
    if (!exited(0)) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  if (guard_) {
    // The guard is given time to end by itself after its program; it is not killed here.
    WaitForSingleObject(guard_, 2000);
    CloseHandle(guard_);
  }
}

void KeyhammerProcess::terminate() {
  TerminateProcess(process_.hProcess, 1);
}

void KeyhammerProcess::crash() {
  HANDLE thread = CreateRemoteThread(process_.hProcess, nullptr, 0, nullptr, nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
}

std::optional<DWORD> KeyhammerProcess::guardExitCode(DWORD timeoutMs) const {
  // An empty result stands both for no guard and for one still running when the time is up.
  if (!guard_ || WaitForSingleObject(guard_, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(guard_, &code);
  return code;
}

bool KeyhammerProcess::killGuardAndAwaitAnother(DWORD timeoutMs) {
  if (!guard_) return false;
  // Read before the handle is closed: the killed guard may still be listed as a child and must not
  // be taken for the new one.
  const DWORD killed = GetProcessId(guard_);
  TerminateProcess(guard_, 1);
  WaitForSingleObject(guard_, 5000);
  CloseHandle(guard_);
  guard_ = nullptr;
  return WaitFor([&] { return (guard_ = OpenChildProcess(process_.dwProcessId, killed)); },
                 timeoutMs);
}

bool KeyhammerProcess::checked(int id) const {
  return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int KeyhammerProcess::itemCount(int id) const {
  return static_cast<int>(SendMessageW(control(id), CB_GETCOUNT, 0, 0));
}

RECT KeyhammerProcess::clientRect() const {
  RECT rect;
  GetClientRect(window_, &rect);
  return rect;
}

RECT KeyhammerProcess::windowRect() const {
  RECT rect;
  GetWindowRect(window_, &rect);
  return rect;
}

void KeyhammerProcess::click(int id) {
  ClickAt(CentreOf(control(id)));
}

void KeyhammerProcess::retype(int id, const std::wstring& text) {
  click(id);
  TapKey(VK_END);
  // Longer than anything a box can show: six typed characters, or ten digits shown at start.
  for (int i = 0; i < 12; ++i) TapKey(VK_BACK);
  for (wchar_t c : text) {
    const SHORT scan = VkKeyScanW(c);
    // The low byte is the key and the high byte the Shift state, which is dropped, so the text
    // must consist of characters the layout types without Shift.
    TapKey(LOBYTE(scan));
  }
}

bool KeyhammerProcess::exited(DWORD timeoutMs) const {
  return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD KeyhammerProcess::exitCode() const {
  // A process still running also reports STILL_ACTIVE, so the value means something only after
  // exited() was true.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool KeyhammerProcess::closeAndWait(DWORD timeoutMs) {
  // Posted, not sent, so that an error box shown while closing cannot block the caller before the
  // timed wait.
  PostMessageW(window_, WM_CLOSE, 0, 0);
  return exited(timeoutMs);
}

std::optional<KeyhammerProcess::MessageBox> KeyhammerProcess::errorBox() const {
  HWND box = FindWindowOf(process_.dwProcessId, L"#32770");
  if (!box) return std::nullopt;
  // The message is the box's static text control.
  return MessageBox{box, TextOf(box), TextOf(GetDlgItem(box, 0xFFFF))};
}

void KeyhammerProcess::dismiss(const MessageBox& box) {
  ClickAt(CentreOf(GetDlgItem(box.window, IDOK)));
}

namespace {

std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[256];
  DWORD read = 0;
  // The read fails once the last write end is closed, which ends the loop; the pipe handle is
  // closed here on behalf of the caller.
  while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0)
    text.append(buffer, read);
  CloseHandle(pipe);
  return text;
}

}  // namespace

Ran RunKeyhammer(const std::wstring& executable, const std::filesystem::path& directory,
                 const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherited, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherited, 0)) {
    return {};
  }
  // Only the write ends are for the child; the read ends stay with this process.
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + executable + L"\" " + arguments;
  const BOOL started =
      CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     directory.wstring().c_str(), &startup, &process);
  // The child has its own copies by now. With these left open, ReadAll would never see the end of
  // the output.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  Ran ran;
  if (started) {
    ran.out = ReadAll(outRead);
    ran.err = ReadAll(errRead);
    // Waited for after the output is drained, so a full pipe on the stream being read cannot hold
    // the child up.
    WaitForSingleObject(process.hProcess, 10000);
    GetExitCodeProcess(process.hProcess, &ran.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  } else {
    // Told in the failure's message: the command was never run, and what the process that
    // died starting wrote to its error output, if anything.
    ran.err = "CreateProcessW failed with error " + std::to_string(GetLastError());
    CloseHandle(outRead);
    ran.err += ": " + ReadAll(errRead);
  }
  return ran;
}
