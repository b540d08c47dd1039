// Ordering the lists by receive time and purging old beacons.
// Ordering and purging come here; until then the keys say they are not built yet.
#include "stations/ordering.h"

#include "core/not_built_yet.h"

namespace zeko {

void orderLists(State& s) {
  notBuiltYet(s, "ordering the lists");
}
void killOldBeacons(State& s) {
  notBuiltYet(s, "purging old beacons");
}

}  // namespace zeko
