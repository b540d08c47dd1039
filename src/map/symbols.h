// The station symbols: one small drawing per symbol character, in the station's colour, and
// the centre dot that marks the exact place.
#pragma once

#include "state/state.h"

namespace zeko {

// Draws the symbol of that character at a screen point, then its centre dot; the grid-square
// symbols "?" and "G" draw nothing, any other unknown character only the dot.
void drawSymbol(State& s, char symbol, double x, double y, int colour);

}  // namespace zeko
