// The beacon log: the running list of beacon texts written to dated files.
#pragma once

#include "core/state.h"

namespace zeko {

// Writes the running beacon list to a new beacon-log file when saving is on.
void writeBeaconLog(State& s);

}  // namespace zeko
