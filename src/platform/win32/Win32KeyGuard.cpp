#include "platform/win32/Win32KeyGuard.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <cwchar>
#include <memory>
#include <new>
#include <string>

#include "guard/KeyGuard.h"
#include "keys/ExtendedKeys.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/Win32Keyboard.h"
#include "platform/win32/Win32ScanCodes.h"

namespace {

constexpr const wchar_t* kGuardRole = L"--keyhammer-guard";

class KeyEventReleaser : public KeyReleaser {
 public:
  // With its scan code whether or not the program sent one: a program that reads scan codes
  // may have seen the key go down, and one that saw no key-down ignores a key-up.
  void release(std::uint8_t key) override { InjectKey(key, true, FullKeyScan(layout_, key)); }

 private:
  Win32ScanCodes layout_;
};

std::optional<HANDLE> HandleArgument(const wchar_t* text) {
  wchar_t* end = nullptr;
  const unsigned long long value = std::wcstoull(text, &end, 10);
  if (end == text || *end != L'\0' || value == 0) return std::nullopt;
  return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(value));
}

std::wstring HandleText(HANDLE handle) {
  return std::to_wstring(reinterpret_cast<UINT_PTR>(handle));
}

}  // namespace

std::optional<int> RunAsGuardIfAsked() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return std::nullopt;
  std::optional<HANDLE> program, section;
  const bool asked = count == 4 && std::wcscmp(arguments[1], kGuardRole) == 0;
  if (asked) {
    program = HandleArgument(arguments[2]);
    section = HandleArgument(arguments[3]);
  }
  LocalFree(arguments);
  if (!asked) return std::nullopt;
  if (!program || !section) return static_cast<int>(GuardOutcome::SystemUnreachable);
  const void* view = MapViewOfFile(*section, FILE_MAP_READ, 0, 0, sizeof(HeldKeyRecord));
  if (!view || WaitForSingleObject(*program, INFINITE) != WAIT_OBJECT_0) {
    return static_cast<int>(GuardOutcome::SystemUnreachable);
  }
  const auto& record = *static_cast<const HeldKeyRecord*>(view);
  return static_cast<int>(
      ReleaseWhatTheProgramHeld(record, [] { return std::make_unique<KeyEventReleaser>(); }));
}

HeldKeyRecord& StartKeyGuard() {
  static HeldKeyRecord unguarded;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, &inherited, PAGE_READWRITE, 0,
                                      sizeof(HeldKeyRecord), nullptr);
  if (!section) return unguarded;
  void* view = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, sizeof(HeldKeyRecord));
  if (!view) {
    CloseHandle(section);
    return unguarded;
  }
  auto* record = new (view) HeldKeyRecord();
  HANDLE self = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE,
                  TRUE, 0);
  const std::wstring executable = ExecutablePath();
  std::wstring commandLine = L"\"" + executable + L"\" " + kGuardRole + L" " + HandleText(self) +
                             L" " + HandleText(section);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION guard{};
  if (self && CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, nullptr, &startup, &guard)) {
    CloseHandle(guard.hThread);
    CloseHandle(guard.hProcess);
  }
  // The guard holds its own copies; the view keeps the section alive here.
  if (self) CloseHandle(self);
  CloseHandle(section);
  return *record;
}
