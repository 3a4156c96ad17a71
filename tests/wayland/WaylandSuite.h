// What the Wayland suite's own tests share.
#pragma once

#include "WaylandDesktop.h"
#include "WaylandScenarioDriver.h"

extern StandInKeyboard* g_keyboard;
extern WaylandScenarioDriver* g_wayland;
