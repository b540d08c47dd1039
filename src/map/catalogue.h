// The map catalogue MAPLIST.map: the default view, the time-zone offset and the maps it names,
// and the choice of the most specific map that holds the whole view.
#pragma once

#include "state/state.h"

namespace zeko {

// Reads MAPLIST.map at start-up: the default view (the range rounded down to a power of two),
// the zulu offset and up to 99 entries; the cursor goes to the centre.
void loadMapCatalogue(State& s);
// Chooses currentMapIndex (and previousMapIndex) for the current centre and range: the last
// entry whose area holds the centre with a margin of the range, else entry 1.
void selectMap(State& s);
// The largest power of two at or below the range.
double powerOfTwoRange(double range);

}  // namespace zeko
