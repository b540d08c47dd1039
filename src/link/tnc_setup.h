// Setting the TNC up: the initialisation sequence, sent at start-up, by ctrl-I, and before
// anything else to a TNC whose line came up since it was last set up.
#pragma once

#include <string>

#include "state/state.h"

namespace zeko {

// Sends the TNC initialisation sequence with `path` as the unproto path, noting, once its last
// line went out, the up count of channel 1 it was sent on.
void initTnc(State& s, const std::string& path);
// A TNC whose line is up and came up since it was last set up (it answered late, or came back
// after a loss: a restart, a re-plug, a serial server restarting) is in its default state, not
// monitoring, out of converse mode: it is initialised again as ctrl-I does, with the notice on
// row 1. Every command and packet written to it checks first, so nothing reaches a TNC before
// its initialisation has finished.
void initNewTnc(State& s);
// Blanks the TNC's notice on row 1.
void clearTncNotice(State& s);

}  // namespace zeko
