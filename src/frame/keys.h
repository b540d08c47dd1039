// The keyboard command dispatcher.
#pragma once

#include "frame/state.h"

namespace zeko {

// Reads one key, if any is waiting, and runs its command.
void handleKey(State& s);

}  // namespace zeko
