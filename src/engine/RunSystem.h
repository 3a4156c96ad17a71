#pragma once

#include "ports/Beeper.h"
#include "ports/CheckKeyShortcuts.h"
#include "ports/FrontWindow.h"
#include "ports/KeyEventSource.h"
#include "ports/Keyboard.h"
#include "ports/RandomSource.h"
#include "ports/ScanCodes.h"
#include "ports/TimerQueue.h"
#include "ports/TimerResolution.h"
#include "ports/WindowIdentities.h"

// The system's ports the runs use, made by the program's entry for its platform.
struct SystemPorts {
  KeySender& keys;
  KeyState& keyState;
  Beeper& beeper;
  TimerResolution& resolution;
  FrontWindow& frontWindow;
  WindowIdentities& windowIdentities;
  KeyEventSource& keyEvents;
  RandomSource& random;
  // The layout's scan codes, for a keyboard that sends virtual keys; none where it sends
  // physical keys.
  ScanCodes* scanCodes = nullptr;
  // The desktop's shortcuts for the check keys, where it offers them.
  CheckKeyShortcuts* shortcuts = nullptr;
};

// What the runs reach of the system: its ports, and one queue on one deadline of the system's
// for every run's timers.
struct RunSystem : SystemPorts {
  TimerQueue& queue;
};

// What one run uses of it: the keys and the fine resolution through hands of its own.
struct RunPorts {
  KeySender& keys;
  KeyState& keyState;
  Beeper& beeper;
  TimerResolution& resolution;
  FrontWindow& frontWindow;
  WindowIdentities& windowIdentities;
  RandomSource& random;
  TimerQueue& queue;
  ScanCodes* scanCodes = nullptr;
};
