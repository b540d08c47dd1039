// Ordering the lists by receive time and purging old beacons.
#pragma once

#include "core/state.h"

namespace zeko {

void orderLists(State& s);
void killOldBeacons(State& s);

}  // namespace zeko
