// Hooking a station and the commands on it.
#include "stations/hooking.h"

namespace zeko {

// The map is centred on the station here once hooking is built.
void showStationOnMap(State&) {}

}  // namespace zeko
