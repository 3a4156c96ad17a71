#pragma once

#include <string>

// The full path of this program's executable file.
std::wstring ExecutablePath();
