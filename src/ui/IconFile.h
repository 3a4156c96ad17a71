#pragma once

#include <string>
#include <vector>

#include "ports/TrayIcon.h"

// The sizes of the program's icon file: the small and large icons at every common scale, and
// Explorer's largest view.
inline constexpr int kProgramIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

// The bytes of a Windows icon file (.ico) holding these pictures, each as a 32-bit bitmap with
// its alpha channel and an AND mask that marks the see-through pixels (for readers that ignore
// alpha).
std::string IconFile(const std::vector<IconPicture>& pictures);
