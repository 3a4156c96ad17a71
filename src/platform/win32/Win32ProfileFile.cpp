#include "platform/win32/Win32ProfileFile.h"

#include <windows.h>

#include "platform/win32/Wide.h"

std::string Win32ProfileFile::readString(const std::string& file, const std::string& section,
                                         const std::string& key) {
  wchar_t buffer[2048];
  const DWORD length = GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), L"",
                                                buffer, 2048, ToWide(file).c_str());
  return FromWide({buffer, length});
}

bool Win32ProfileFile::writeString(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& value) {
  return WritePrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(),
                                    ToWide(value).c_str(), ToWide(file).c_str()) != FALSE;
}

bool Win32ProfileFile::writeSection(const std::string& file, const std::string& section,
                                    const std::optional<SectionKeys>& keys) {
  if (!keys) {
    return WritePrivateProfileStringW(ToWide(section).c_str(), nullptr, nullptr,
                                      ToWide(file).c_str()) != FALSE;
  }
  // "key=value" strings one after another, each ended by a null, the whole by another.
  std::wstring block;
  for (const auto& [key, value] : *keys) {
    block += ToWide(key + "=" + value);
    block += L'\0';
  }
  block += L'\0';
  return WritePrivateProfileSectionW(ToWide(section).c_str(), block.c_str(),
                                     ToWide(file).c_str()) != FALSE;
}

void Win32ProfileFile::flush(const std::string& file) {
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, ToWide(file).c_str());
}
