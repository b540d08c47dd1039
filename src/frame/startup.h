// Start-up and the main loop: the station's spine.
#pragma once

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
// One pass of the main loop (housekeeping, pending fix, packets, key, sensor channel).
void mainLoopPass(State& s);

}  // namespace zeko
