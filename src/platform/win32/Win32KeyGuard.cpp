#include "platform/win32/Win32KeyGuard.h"

#include <windows.h>

#include <memory>
#include <new>
#include <string>

#include "engine/FullKeyScan.h"
#include "guard/KeyGuard.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/Win32Keyboard.h"
#include "platform/win32/Win32ScanCodes.h"

namespace {

class KeyEventReleaser : public KeyReleaser {
 public:
  // With its scan code whether or not the program sent one: a program that reads scan codes
  // may have seen the key go down, and one that saw no key-down ignores a key-up.
  void release(std::uint8_t key) override { InjectKey(key, true, FullKeyScan(layout_, key)); }

 private:
  Win32ScanCodes layout_;
};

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
  std::wstring commandLine = L"\"" + executable + L"\" ";
  for (const char* c = kGuardRoleFlag; *c; ++c) commandLine += static_cast<wchar_t>(*c);
  commandLine += L" " + HandleText(self) + L" " + HandleText(section);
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
