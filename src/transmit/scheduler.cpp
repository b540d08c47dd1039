// The transmit scheduler: own status, position, objects and messages on decaying periods.
#include "transmit/scheduler.h"

namespace zeko {

// The scheduler sends what is due here once it is built.
void runTransmitCycle(State&) {}

// The sending notice is shown here once the scheduler is built.
void showSending(State&) {}

}  // namespace zeko
