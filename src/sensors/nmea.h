// NMEA sentences: from the GPS on the sensor port, from the TNC in SPM mode, and carried in
// other stations' "$" packets. GGA and GLL fixes wait up to a second for a VTG sentence with
// their course and speed; an RMC fix is complete by itself.
#pragma once

#include <string_view>

#include "state/state.h"

namespace zeko {

// Decodes the sentence that follows position `sentenceBase` of `sentence` (the "$" is the
// character after it) into a record for the station `srcKey` (callsign padded to 9 and a
// blank). Sets gotFix for a position sentence, gotRmc when the burst is complete.
void decodeSentence(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey);
// A course-and-speed sentence that completes a pending fix of `srcKey`.
void decodeVtg(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey);

// One burst of the GPS on channel 2: the sentences of up to 3 seconds, until a fix is
// complete. Returns whether a position was decoded; the main loop then runs housekeeping at
// once, so the transmit cycle sees the new fix.
bool readGps(State& s);

}  // namespace zeko
