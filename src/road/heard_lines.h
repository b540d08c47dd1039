// The packet road: every line the TNC delivers, from channel 1 to what the station does with
// it. The intake examines a line and the decoders read it; here it is stored, shown, logged and
// handed to transmit, one line after the other, in the order the operator sees it happen.
#pragma once

#include "state/state.h"

namespace zeko {

// Processes every line the TNC has sent until nothing waits on channel 1; each line leaves its
// status tag on row 25. The main loop calls it when more than 9 bytes wait.
void readPackets(State& s);
// The line cut short when the TNC's line was lost, taken as a line of its own (nothing when
// there is none). The main loop calls it before it reads channel 1 again.
void takeCutLine(State& s);

}  // namespace zeko
