// The configuration file and the start-up questionnaire.
#include "frame/config.h"

#include "platform/error.h"

namespace zeko {

// Until the configuration reader is built, no configuration file is ever found.
void loadConfig(State& s) { s.frame.lastErrorNumber = ERR_FILE_NOT_FOUND; }

// The questionnaire is asked here once it is built.
void runQuestionnaire(State&) {}

}  // namespace zeko
