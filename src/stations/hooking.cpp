// Hooking a station and the commands on it.
#include "stations/hooking.h"

namespace zeko {

// The map is centred on the station here once hooking is built.
void showStationOnMap(State&) {}

// The station at the cursor is hooked here once hooking is built.
void hookAtCursor(State&) {}

// The map follows the tracked station here once hooking is built.
void followTrackedStation(State&) {}

}  // namespace zeko
