// Start-up and the main loop: the station's spine.
#pragma once

#include <string>
#include <string_view>

#include "frame/state.h"

namespace zeko {

// Thrown to end the program (the quit dialogue, the end of a script, a closed window); the
// front end catches it and exits with the status.
struct ProgramExit {
  int status = 0;
};

// Runs the start-up sequence, then the main loop; returns only by ProgramExit.
void startUp(State& s);
// The start-up sequence alone, up to the entry into the main loop.
void startUpSequence(State& s);
// The configuration file named by the command line: "/XXX" anywhere selects extension XXX.
std::string configFileNameFrom(std::string_view commandLine);
// The periodic step run on whole-second clock readings.
void housekeeping(State& s);
// One pass of the main loop (housekeeping, pending fix, packets, key, sensor channel).
void mainLoopPass(State& s);

}  // namespace zeko
