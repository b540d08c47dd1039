// The hook on the map: the station at the cursor with its information box and hook circle,
// viewed or hooked, and the map kept ahead of a tracked station.
#pragma once

#include "state/state.h"

namespace zeko {

// Makes entry i the current station and shows its information box (not hooked).
void viewStation(State& s, int index);
// Hooks entry i and shows its information box.
void hookStation(State& s, int index);
// The information box, the cursor on the station and the hook circle.
void showStationInfo(State& s);
// Centres the map on the current station (positIndex) and shows it.
void showStationOnMap(State& s);
// Hooks the first station within reach of the cursor (Enter on the map, and every redraw while
// a station is hooked).
void hookAtCursor(State& s);
// The unhook drawing: the name box in green, no hook, no circle, row 25 blank.
void releaseHook(State& s);
// A box around text row `row`, the width of the screen.
void rowBox(State& s, int row, int colour);
// Re-centres the map ahead of the tracked station (PositList entry `index`) when it nears the
// edge, and views it.
void followTrackedStation(State& s, int index);

}  // namespace zeko
