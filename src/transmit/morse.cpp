// Announcing newly heard beacons in Morse on the speaker.
#include "transmit/morse.h"

#include "core/not_built_yet.h"

namespace zeko {

// The Morse announcement of the newest AllBeaconList entry comes here.
void announceInMorse(State& s) {
  notBuiltYet(s, "Morse announcement", Caller::STATION);
}

}  // namespace zeko
