#pragma once

#include "guard/HeldKeyRecord.h"

// Starts the guard beside this program: a forked process that waits, without polling, for this
// one to end, and then releases through XTest every key the record still shows held, on a
// display connection of its own that it opens only then. Call before the display is opened and
// before any thread starts. Gives the record to keep true: in a page shared with the guard, or
// in this process alone when the guard could not start.
HeldKeyRecord& StartKeyGuard();
