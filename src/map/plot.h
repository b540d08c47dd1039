// Drawing the stations of the position table on the map.
#pragma once

#include "frame/state.h"

namespace zeko {

// Draws PositList entry `index` at its projected point with its symbol, colour and label.
void plotStation(State& s, int index);

}  // namespace zeko
