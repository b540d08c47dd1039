// Pacing the station in real time: between passes it sleeps until a byte arrives on an open
// serial line or the clock's next hundredth begins, so an idle station costs almost nothing and
// every hundredth (so every whole second) is still seen by some pass.
#pragma once

#include "platform/host/serial_ports.h"

namespace zeko {

// Milliseconds until the host clock's next hundredth begins, 1 to 10.
int millisecondsToNextHundredth();
// Moves what has arrived into the open channels' buffers, then sleeps until more arrives or
// the next hundredth begins.
void sleepUntilNextHundredth(HostSerialPorts& ports);

}  // namespace zeko
