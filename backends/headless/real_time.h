// Pacing the station in real time: between passes it sleeps until a byte arrives on an open
// serial line or the clock's next hundredth begins, or, with nothing due sooner, the hundredth
// something is due in (the next whole second), so an idle station costs almost nothing and
// every whole second is still seen by some pass.
#pragma once

#include "host/serial_ports.h"

namespace zeko {

// Milliseconds until the hundredth `seconds` from now begins (at least the next one).
int millisecondsToHundredth(double seconds);
// Moves what has arrived into the open channels' buffers, then sleeps until more arrives, the
// hundredth `seconds` from now begins (at least the next one), or `alsoFd` (when not -1) has
// something to read.
void sleepUntilDue(HostSerialPorts& ports, double seconds, int alsoFd = -1);

}  // namespace zeko
