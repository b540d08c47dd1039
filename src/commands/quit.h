// Quitting: the quit page, the TNC handed over, the situation saved to BACKUP.BK, the end.
#pragma once

#include "state/state.h"

namespace zeko {

// Q: the quit page; "Q" there hands the TNC over, saves to BACKUP.BK and ends the program, any
// other key goes on.
void quitDialogue(State& s);
// The window closed, its display gone or the process told to end: the situation saved to
// BACKUP.BK without questions, then the TNC handed over as Q does with the beacon interval
// Enter gives.
void endOnClose(State& s);

}  // namespace zeko
