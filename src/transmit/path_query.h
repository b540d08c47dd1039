// The digipeater path, the ping and the network and weather queries.
#pragma once

#include <string>

#include "state/state.h"

namespace zeko {

// Ctrl-V: the advice page, then (with transmission on) the path the TNC holds and a new one.
void changeViaPath(State& s);
// Asks the TNC for its unproto setting: viaPath = what follows "VIA " in its answer (the
// answer from its 4th character when there is no "VIA"). Gives the answer up to and including
// "VIA " (its first 3 characters without one), the command that sets a new path.
std::string readUnprotoPath(State& s);
// Ctrl-P: a test packet that names the path, to watch which digipeaters repeat it.
void sendPing(State& s);
// Ctrl-Q: the network query goes out on the next two housekeeping runs.
void queryNet(State& s);
// Housekeeping: one pending network query, while transmission is on.
void sendNetQuery(State& s);
// Ctrl-W: asks the weather stations for their reports.
void sendWxQuery(State& s);

}  // namespace zeko
