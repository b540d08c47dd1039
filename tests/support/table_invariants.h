// What must hold of the station tables whatever was heard: counts within their capacities,
// every record exactly its width, one entry per callsign, and every index on an entry or -1.
#pragma once

#include <string>
#include <vector>

#include "state/state.h"

namespace zeko {

// One line for each invariant that does not hold; empty when the tables are sound.
std::vector<std::string> tableInvariantFailures(const State& s);

}  // namespace zeko
