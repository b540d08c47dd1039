// The report decoders: position reports (time-stamped, fixed, grid square), objects reported
// by other stations, and status texts, turned into station table entries.
#pragma once

#include "state/state.h"

namespace zeko {

// Runs the time-stamped, fixed-position and grid-square decoders on the information field, in
// that order; each one whose separators match stores its record, the last store winning.
// Leaves newPositRecord non-empty when a position was stored.
void decodeReports(State& s);
// Rewrites an object's line as the object's own report, heard from the object's name.
void rewriteObject(State& s);
// Stores the information field as the station's status text, logs a new one and shows it.
void handleStatusText(State& s);
// Stores the own-position fix that the NMEA decoder prepared.
void commitPendingFix(State& s);

}  // namespace zeko
