#pragma once

#include <string_view>

// Whether the text matches the pattern as a whole: `*` stands for any run of characters (none
// included), `?` for exactly one character (a UTF-8 sequence counts as one), everything else for
// itself, ASCII letters without regard to case.
bool MatchesWildcard(std::string_view pattern, std::string_view text);
