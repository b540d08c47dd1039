// Hooking a station and the commands on it.
#pragma once

#include "frame/state.h"

namespace zeko {

// Centres the map on the current station (positIndex) and shows it.
void showStationOnMap(State& s);
// Hooks the first station within reach of the cursor (Enter on the map, and every redraw while
// a station is hooked).
void hookAtCursor(State& s);
// Re-centres the map ahead of the tracked station (positIndex) when it nears the edge.
void followTrackedStation(State& s);

}  // namespace zeko
