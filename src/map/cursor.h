// The map cursor: the small yellow circle the arrow keys move, and its read-out of range,
// latitude and longitude in the top-left corner, printed once the keys have been quiet for a
// tenth of a second.
#pragma once

#include "frame/state.h"

namespace zeko {

// Redraws the cursor at cursorLat/cursorLon, rebuilds cursorPositionText and prints the
// read-out, unless a key was handled less than 0.1 seconds ago (then readoutPending is set).
void updateCursor(State& s);
// An arrow key: the cursor moves by that many pixels north and west (negative: south, east),
// the same number of degrees for both, then updateCursor.
void moveCursor(State& s, double northPixels, double westPixels);

}  // namespace zeko
