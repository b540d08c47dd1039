// The map cursor: the small yellow circle the arrow keys move, and its read-out of range,
// latitude and longitude in the top-left corner, printed once the keys have been quiet for a
// tenth of a second.
#pragma once

#include "state/state.h"

namespace zeko {

// Redraws the cursor at cursorLat/cursorLon, rebuilds cursorPositionText and prints the
// read-out, unless a key was handled less than 0.1 seconds ago (then readoutPending is set).
void updateCursor(State& s);
// An arrow key: the cursor moves by those degrees north and west (negative: south, east), then
// updateCursor. A key's step of n pixels is n / cursorScale degrees, for both.
void moveCursor(State& s, double northDegrees, double westDegrees);

}  // namespace zeko
