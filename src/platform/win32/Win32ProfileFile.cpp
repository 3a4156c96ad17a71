/*
 * Reads and writes profile files through the Windows private-profile calls, widening the arguments
 * and narrowing what is read. A file name without a full path is looked for in the Windows
 * directory, not the current one.
 */
#include "platform/win32/Win32ProfileFile.h"

#include <windows.h>

#include "text/WideText.h"

std::string Win32ProfileFile::readString(const std::string& file, const std::string& section,
                                         const std::string& key) {
  wchar_t buffer[2048];
  // At most 2047 characters fit beside the null; a longer value comes back cut. The returned
  // length leaves the null out.
  const DWORD length = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), L"",
                                                buffer, 2048, Widen(file).c_str());
  return Narrow({buffer, length});
}

bool Win32ProfileFile::writeString(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& value) {
  return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(),
                                    Widen(value).c_str(), Widen(file).c_str()) != FALSE;
}

bool Win32ProfileFile::writeSection(const std::string& file, const std::string& section,
                                    const std::optional<SectionKeys>& keys) {
  if (!keys) {
    // A null key deletes the whole section.
    return WritePrivateProfileStringW(Widen(section).c_str(), nullptr, nullptr,
                                      Widen(file).c_str()) != FALSE;
  }
  // "key=value" strings one after another, each ended by a null, the whole by another.
  std::wstring block;
  // Keys a and b with values 1 and 2 give a=1\0b=2\0\0, which replaces what the section held.
  for (const auto& [key, value] : *keys) {
    block += Widen(key + "=" + value);
    block += L'\0';
  }
  block += L'\0';
  return WritePrivateProfileSectionW(Widen(section).c_str(), block.c_str(), Widen(file).c_str()) !=
         FALSE;
}

void Win32ProfileFile::flush(const std::string& file) {
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, Widen(file).c_str());
}
