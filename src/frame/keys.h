// The keyboard command dispatcher.
#pragma once

#include "state/state.h"

namespace zeko {

// Reads one key, if any is waiting, and runs its command.
void handleKey(State& s);
// Ctrl-A: the AUTO-DISPLAY switch.
void toggleAutoDisplay(State& s);

}  // namespace zeko
