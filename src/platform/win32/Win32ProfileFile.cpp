#include "platform/win32/Win32ProfileFile.h"

#include <windows.h>

std::string Win32ProfileFile::readString(const std::string& file, const std::string& section,
                                         const std::string& key) {
  char buffer[2048];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer,
                                                sizeof buffer, file.c_str());
  return std::string(buffer, length);
}

bool Win32ProfileFile::writeString(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
         FALSE;
}

void Win32ProfileFile::flush(const std::string& file) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}
