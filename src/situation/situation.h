// The situation a viewer outside the station sees: a snapshot of the tables, the messages, the
// screen and the catalogue's maps, handed to the platform's situation sink by the main loop a
// few times a second at most, and only when something changed.
#pragma once

#include "state/state.h"

namespace zeko {

// Snapshots follow each other at least this far apart (clock seconds).
constexpr double SITUATION_PERIOD = 0.25;

// The snapshot of the station as it is now.
Situation buildSituation(State& s);
// After a main-loop pass: with a sink attached, hands it a new snapshot when the last one is
// old enough and something changed since.
void publishSituation(State& s);
// The clock reading at which the loop should come back to publish a change it could not yet,
// or 0 when nothing waits.
double situationDue(const State& s);

}  // namespace zeko
