// The packet road for position fixes: the NMEA sentences of the own GPS (on the sensor port or
// wired to the TNC) and of other stations' "$" packets, stored and shown once complete.
#pragma once

#include <string_view>

#include "state/state.h"

namespace zeko {

// Decodes the sentence after `sentenceBase` for the station `srcKey` and stores the fix it
// completes. A new GGA or GLL fix first stores the one still waiting for its course.
void takeSentence(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey);
// A course-and-speed sentence: the waiting fix it completes is stored.
void takeCourse(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey);
// Stores the fix waiting for its course as it is (the main loop's second has passed).
void commitPendingFix(State& s);
// One burst of the GPS on channel 2: the sentences of up to 3 seconds, until a fix is
// complete. Returns whether a position was decoded; the main loop then runs housekeeping at
// once, so the transmit cycle sees the new fix.
bool readGps(State& s);

}  // namespace zeko
