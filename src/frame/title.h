// The title screen shown at start-up until the first map or prompt replaces it.
#pragma once

#include "state/state.h"

namespace zeko {

void showTitleScreen(State& s);

}  // namespace zeko
