// Announcing newly heard beacons in Morse on the speaker.
#pragma once

#include "core/state.h"

namespace zeko {

// Sounds the callsign of the beacon just logged, when Morse announcing is on.
void announceInMorse(State& s);

}  // namespace zeko
