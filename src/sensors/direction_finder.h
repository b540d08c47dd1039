// Direction finding: bearings from a Doppler unit on channel 2 and beam headings typed by the
// operator ride in the own position report, so that every station can draw the bearing line.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// The bearing of the Doppler readings in `data` with `readPeriodSeconds` of them: "BBB/H0Q"
// (bearing, hits per second, quality), or "none" when no character is a reading.
std::string dopplerBearing(std::string_view data, double readPeriodSeconds);
// Reads what the Doppler unit sent since the last read into the own record.
void readDirectionFinder(State& s);
// A beam heading goes out with the next transmit cycle, and then every 5 seconds.
constexpr double BEAM_POS_PERIOD = 5;
// Ctrl-B: a beam heading typed by the operator, permanent or for three hours. Whether one was
// entered: the position report that carries it is then due.
bool enterBeamHeading(State& s);
// At the hour change: a temporary beam heading older than three hours is cancelled.
void cancelOldBeamHeading(State& s);

}  // namespace zeko
