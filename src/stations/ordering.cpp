// Ordering the lists by receive time and purging old beacons.
// Ordering and purging come here; until then the keys do nothing.
#include "stations/ordering.h"

namespace zeko {

void orderLists(State&) {}
void killOldBeacons(State&) {}

}  // namespace zeko
