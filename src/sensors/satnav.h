// Fixes from a satellite-navigation receiver on a slow link: latitude, longitude and
// speed/heading arrive as separate lines in fixed columns.
#pragma once

#include "state/state.h"

namespace zeko {

// Decodes satnavLine: a LAT or LON line is kept, a SPEED line completes the fix and rewrites
// the own record.
void readSatnavLine(State& s);

}  // namespace zeko
