// The beacon log: the running beacon list written to dated BLddhhmm.LOG files whenever it fills
// and on every named save, after which the list keeps its newest 10 entries.
#pragma once

#include "state/state.h"

namespace zeko {

// Writes AllBeaconList to "BL" + dayTimeStamp + ".LOG" when logging is on or a named save asks
// for it, then cuts the list to its newest 10 entries either way.
void writeBeaconLog(State& s);
// Appends to the running beacon list; the 99th entry has the list logged and cut to its newest
// 10.
void recordBeacon(State& s, const BeaconRecord& record);

}  // namespace zeko
