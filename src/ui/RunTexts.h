#pragma once

#include <string>

#include "engine/RunDisplay.h"
#include "text/Catalogue.h"

// What the window's run shows, in words: the window's caption, and its status, which names the
// profile a run punches with.
std::string RunCaption(RunState state, Language language);
std::string RunStatus(const RunShown& shown, Language language);
