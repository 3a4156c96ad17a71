#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "text/Catalogue.h"

// The text of the common error box: the message with "." added unless it is empty or ends in a
// single-byte character whose code is that of "." or lower. A message ending in a multi-byte
// character always gets the ".".
std::string ErrorBoxText(std::string_view message);

// The application title from the executable's path: the file name without its folder, cut
// before its first ".", every character after the first in lower case.
std::string ApplicationTitle(std::string_view executablePath);

// Runs one event handler. An error it raises ends it at that point and reaches the user as the
// common error box, shown with the box's text in the interface's language; then the program
// carries on. Answers whether the handler took the event: true when it ran to its end.
bool RunHandler(const std::function<void()>& handler,
                const std::function<void(const std::string& text)>& showErrorBox,
                Language language);
