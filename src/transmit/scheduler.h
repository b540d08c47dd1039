// The transmit scheduler: own status, position, objects and messages on decaying periods.
#pragma once

#include "core/state.h"

namespace zeko {

// One transmit cycle: whatever is due is sent.
void runTransmitCycle(State& s);
// Tells the operator that the station is sending.
void showSending(State& s);
// Ctrl-N, ctrl-X, ctrl-U: the NETCON, transmit and uplink switches.
void toggleNetcon(State& s);
void toggleXmt(State& s);
void toggleUplink(State& s);
// After every command while NETCON is on: the caution line on row 24.
void showNetconCaution(State& s);

}  // namespace zeko
