// The packet road for reports: a position or object report stored in PositList, the moved
// station given its track point and shown, its LATEST line kept current; a status text stored,
// logged, announced and shown.
#pragma once

#include "state/state.h"

namespace zeko {

// Runs the time-stamped, fixed-position and grid-square decoders on the information field, in
// that order; each one whose separators match has its report stored, the last store winning.
// Leaves newPositRecord non-empty when a position was stored.
void takeReports(State& s);
// Stores the information field as the station's status text, logs a new one and shows it.
void takeStatusText(State& s);
// Stores a record into PositList entry positIndex; a station that moved gains a track point and
// is shown where it now is.
void storeStationPosition(State& s, const StationRecord& record);

}  // namespace zeko
