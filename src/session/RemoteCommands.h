#pragma once

#include "control/RemoteControl.h"
#include "engine/Runs.h"

// What a request does to the runs: the run it names (the window's where it names none)
// switched as its check key switches it, or only asked after.
RemoteResult CarryOut(Runs& runs, const RemoteAsk& ask);
