// Announcing newly heard beacons in Morse on the speaker.
#include "transmit/morse.h"

namespace zeko {

// The Morse announcement of the newest AllBeaconList entry comes here.
void announceInMorse(State&) {}

}  // namespace zeko
