#include "platform/win32/Win32KeyGuard.h"

#include <windows.h>

#include <memory>
#include <new>
#include <string>

#include "guard/KeyGuard.h"
#include "platform/win32/Win32ExecutablePath.h"
#include "platform/win32/Win32Keyboard.h"
#include "platform/win32/Win32ScanCodes.h"
#include "ports/ScanCodes.h"

namespace {

class KeyEventReleaser : public KeyReleaser {
 public:
  // With its scan code whether or not the program sent one: a program that reads scan codes
  // may have seen the key go down, and one that saw no key-down ignores a key-up.
  void release(std::uint8_t key) override { InjectKey(key, true, FullKeyScan(layout_, key)); }
  void releaseButton(std::uint8_t button) override { InjectButton(button, true); }

 private:
  Win32ScanCodes layout_;
};

// The program has no console: the word goes where a debugger or DebugView sees it.
void SayUnguarded() {
  std::wstring message = L"Keyhammer: ";
  for (const char* c = UnguardedMessage; *c; ++c) message += static_cast<wchar_t>(*c);
  OutputDebugStringW((message + L"\n").c_str());
}

std::wstring HandleText(HANDLE handle) {
  return std::to_wstring(reinterpret_cast<UINT_PTR>(handle));
}

}  // namespace

int RunKeyGuard(std::optional<std::uint64_t> program, std::optional<std::uint64_t> section) {
  if (!program || !section) return static_cast<int>(GuardOutcome::SystemUnreachable);
  const auto handle = [](std::uint64_t value) {
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(value));
  };
  const void* view = MapViewOfFile(handle(*section), FILE_MAP_READ, 0, 0, sizeof(HeldKeyRecord));
  if (!view || WaitForSingleObject(handle(*program), INFINITE) != WAIT_OBJECT_0) {
    return static_cast<int>(GuardOutcome::SystemUnreachable);
  }
  const auto& record = *static_cast<const HeldKeyRecord*>(view);
  return static_cast<int>(
      ReleaseWhatTheProgramHeld(record, [] { return std::make_unique<KeyEventReleaser>(); }));
}

Win32KeyGuard::Win32KeyGuard() {
  static HeldKeyRecord unguarded;
  record_ = &unguarded;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  section_ = CreateFileMappingW(INVALID_HANDLE_VALUE, &inherited, PAGE_READWRITE, 0,
                                sizeof(HeldKeyRecord), nullptr);
  void* view =
      section_ ? MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, sizeof(HeldKeyRecord)) : nullptr;
  if (view) record_ = new (view) HeldKeyRecord();
  DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self_,
                  SYNCHRONIZE, TRUE, 0);
  if (!view || !start()) SayUnguarded();
}

Win32KeyGuard::~Win32KeyGuard() {
  // The guard holds its own handles; it ends once this process has.
  if (guard_) CloseHandle(guard_);
}

bool Win32KeyGuard::start() {
  if (!section_ || !self_) return false;
  const std::wstring executable = ExecutablePath();
  std::wstring commandLine = L"\"" + executable + L"\" ";
  for (const char* c = kGuardRoleFlag; *c; ++c) commandLine += static_cast<wchar_t>(*c);
  commandLine += L" " + HandleText(self_) + L" " + HandleText(section_);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Nothing to show for a process without a window: no busy pointer while it starts.
  startup.dwFlags = STARTF_FORCEOFFFEEDBACK;
  PROCESS_INFORMATION guard{};
  if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &guard)) {
    return false;
  }
  CloseHandle(guard.hThread);
  guard_ = guard.hProcess;
  started_ = std::chrono::steady_clock::now();
  return true;
}

void Win32KeyGuard::restartAfterItEnded() {
  CloseHandle(guard_);
  guard_ = nullptr;
  const auto lived = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started_);
  if (restarts_.shouldRestart(static_cast<std::uint64_t>(lived.count())) && start()) return;
  SayUnguarded();
}
