#pragma once

#include <string>

// The core speaks UTF-8; the W API speaks UTF-16.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
