// NMEA sentences: from the GPS on the sensor port, from the TNC in SPM mode, and carried in
// other stations' "$" packets.
#pragma once

#include <string_view>

#include "core/state.h"

namespace zeko {

// Decodes the sentence that follows position `sentenceBase` of `sentence` into a record for
// the station `srcKey` (callsign padded to 9 and a blank).
void decodeSentence(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey);
// A course-and-speed sentence that completes a pending fix of `srcKey`.
void decodeVtg(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey);

}  // namespace zeko
