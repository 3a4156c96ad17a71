#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Windows control pipe's security descriptor, in SDDL: one access entry, full access for
// the user the program runs as, and a mandatory label at the program's own integrity level
// (a RID such as 0x2000, medium, or 0x3000, high) that keeps processes of a lower level from
// opening it for reading or writing, so a program that is not elevated cannot drive an
// elevated Keyhammer. Without a known level (0) there is no label.
std::string ControlPipeSecurity(std::string_view userSid, std::uint32_t integrityRid);
