#pragma once

#include <string>

#include "platform/Beeper.h"
#include "platform/FrontWindow.h"
#include "platform/KeyEventSource.h"
#include "platform/Keyboard.h"
#include "platform/ProfileFile.h"
#include "platform/RandomSource.h"
#include "platform/ScanCodes.h"
#include "platform/Timer.h"
#include "platform/TimerResolution.h"
#include "platform/WindowIdentities.h"

// What the program reaches of the system, built by the program's entry for its platform.
struct SystemServices {
  Keyboard& keyboard;
  Beeper& beeper;
  ProfileFile& profile;
  TimerResolution& timerResolution;
  FrontWindow& frontWindow;
  WindowIdentities& windowIdentities;
  KeyEventSource& keyEvents;
  WindowTimers timers;
  RandomSource& random;
  // The layout's scan codes, for a keyboard that sends virtual keys; none where it sends
  // physical keys.
  ScanCodes* scanCodes = nullptr;
  // Where the settings are kept, as the profile file names it.
  std::string settingsFile = DefaultSettingsFile;
};
