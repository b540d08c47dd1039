// The configuration file and the start-up questionnaire.
#pragma once

#include "frame/state.h"

namespace zeko {

// Reads the configuration file named by configFileName; a missing file leaves
// lastErrorNumber at 53.
void loadConfig(State& s);
// Asks the operator for the callsign, ports, speeds and band.
void runQuestionnaire(State& s);

}  // namespace zeko
