#pragma once

#include <cstdint>
#include <string>

// The trigger a desktop's global-shortcuts portal takes for a key, in the shortcut format of
// freedesktop.org (the key's XKB keysym name: "F9", "Print", "a"); empty for a key it has no
// plain name for, where the user chooses one in the desktop's dialog.
std::string ShortcutTriggerOf(std::uint16_t virtualKey);
