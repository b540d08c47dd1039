// The main loop: one pass polls housekeeping, a pending fix, the packets, a key and the sensor
// channel; the real clock and the simulated clock drive the same pass.
#pragma once

#include "state/state.h"

namespace zeko {

// The periodic step run on whole-second clock readings.
void housekeeping(State& s);
// One pass of the main loop: housekeeping, pending fix, packets, key, sensor channel.
void mainLoopPass(State& s);
// The clock reading at which the next pass has something to do unless a byte or a key comes:
// the next whole second (housekeeping), or the moment a pending fix is committed; now, when the
// last pass left TNC lines waiting beyond its share.
double mainLoopNextDue(State& s);

}  // namespace zeko
