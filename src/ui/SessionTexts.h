#pragma once

#include <string>

#include "engine/RunDisplay.h"
#include "session/SessionState.h"
#include "text/Catalogue.h"

// What the session shows, in words: the window's caption and status line, the icon's state and
// tip, the notice of where keys reach.

// The window's caption, and the window's run's status, which names the profile a run punches
// with.
std::string RunCaption(RunState state, Language language);
std::string RunStatus(const RunShown& shown, Language language);
// The status panel: the window's run's status and how many bindings run beside it; or that
// the window in front drops the keys.
std::string StatusLine(const SessionState& state, Language language);
// The icon shows a run while any runs.
RunState TrayState(const SessionState& state);
// The icon's tip: the caption, the profile in force, the bindings that run, that the keys are
// dropped, and where keys reach, a line each.
std::string TrayTipText(const SessionState& state, Language language);
// What the window and the icon's tip say of where the keys go; empty where they reach every
// program.
std::string KeysReachNotice(KeysReach reach, Language language);
