// Hooking a station and the commands on it.
#pragma once

#include "frame/state.h"

namespace zeko {

// Centres the map on the current station (positIndex) and shows it.
void showStationOnMap(State& s);

}  // namespace zeko
