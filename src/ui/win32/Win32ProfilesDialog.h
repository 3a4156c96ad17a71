#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "settings/Profiles.h"
#include "ui/ProfileEditor.h"
#include "ui/Unit1.h"

// The per-program settings dialog, modal over its owner. Every handler of its logic runs
// through `run`, which shows an error in the common box and answers whether the handler took
// its event. OK hands the profiles to `take`, run the same way: the dialog closes once it has
// taken them, and stays when it raised an error. Returns once it is closed.
void ShowProfilesDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                        const std::vector<Profile>& profiles, const ProfileDefaults& defaults,
                        const FrontWindowServices& frontWindows,
                        const std::function<bool(const std::function<void()>&)>& run,
                        const std::function<void(const std::vector<Profile>&)>& take);
