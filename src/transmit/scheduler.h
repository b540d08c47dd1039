// The transmit scheduler: own status, position, objects and messages on decaying periods.
#pragma once

#include "frame/state.h"

namespace zeko {

// One transmit cycle: whatever is due is sent.
void runTransmitCycle(State& s);
// Tells the operator that the station is sending.
void showSending(State& s);

}  // namespace zeko
