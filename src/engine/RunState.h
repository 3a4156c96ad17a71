#pragma once

// The state a run is in, as the status panel tells it.
enum class RunState { Paused, Running, Waiting };
