// Start-up: from the command line to the entry into the main loop.
#pragma once

#include <string>
#include <string_view>

#include "platform/error.h"
#include "state/state.h"

namespace zeko {

// Runs the start-up sequence, then the main loop; returns only by ProgramExit.
void startUp(State& s);
// The start-up sequence alone, up to the entry into the main loop.
void startUpSequence(State& s);
// The main loop, until the program ends; a closed window saves the situation on the way out.
void runMainLoop(State& s);
// The configuration file named by the command line: "/XXX" anywhere selects extension XXX.
std::string configFileNameFrom(std::string_view commandLine);

}  // namespace zeko
