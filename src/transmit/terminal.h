// The terminal modes: the operator talks to the TNC (or a connected station) or to the sensor
// port directly, and the packet view.
#pragma once

#include <string_view>

#include "state/state.h"

namespace zeko {

// Enters terminal mode with `entryText` shown as its first screen line; ends on Esc or after
// TERMINAL_TIMEOUT without a key, and leaves the TNC in converse mode.
void enterTncTerminal(State& s, std::string_view entryText);

// Ctrl-T: talk to the TNC or the sensor directly.
void talkTo(State& s);
// Alt-V: every TNC line shown on row 24 while the station goes on working.
void viewMode(State& s);

}  // namespace zeko
