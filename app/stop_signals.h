// The signals that end the station as closing its window does: SIGTERM (a desktop logging out,
// kill), SIGINT (Ctrl-C in its terminal) and SIGHUP (that terminal or ssh session closing).
#pragma once

namespace zeko {

// From now on each of the three is noted instead of ending the process; the window asks at
// every poll and ends the station, saving on the way out.
void catchStopSignals();
// The signal caught first, 0 while none was.
int stopSignal();
// "SIGTERM", "SIGINT" or "SIGHUP".
const char* stopSignalName(int signal);

}  // namespace zeko
