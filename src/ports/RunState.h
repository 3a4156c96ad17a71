#pragma once

// The state a run is in, as the status panel tells it.
enum class RunState { Paused, Running, Waiting };

// What a command asks of a run: switch it as its check key switches it, on, off, or only tell
// its state.
enum class RunCommand { Toggle, Start, Stop, Query };
