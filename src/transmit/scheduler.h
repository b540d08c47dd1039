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
// On quitting with transmission on: the TNC keeps beaconing the last position on its own.
void tncShutdown(State& s);

// Every report due at `due` (a heard net query): the status text, the own position, each
// object and each outgoing message.
void scheduleAllReports(State& s, double due);
// The own position report due at `due` (a heard weather query: it carries the weather).
void schedulePositionReport(State& s, double due);

}  // namespace zeko
