// NMEA sentences: from the GPS on the sensor port, from the TNC in SPM mode, and carried in
// other stations' "$" packets. GGA and GLL fixes wait up to a second for a VTG sentence with
// their course and speed; an RMC fix is complete by itself. The decoders return the fix to
// store; the packet road stores and shows it.
#pragma once

#include <optional>
#include <string_view>

#include "state/state.h"

namespace zeko {

// A fix ready to be stored: the PositList entry it belongs to and its record.
struct StationFix {
  int positIndex = -1;
  StationRecord record;
};

// Decodes the sentence that follows position `sentenceBase` of `sentence` (the "$" is the
// character after it) for the station `srcKey` (callsign padded to 9 and a blank). Sets gotFix
// for a position sentence, gotRmc when the burst is complete. Returns the fix now complete: an
// RMC fix, or the held fix a VTG sentence completed. A GGA or GLL fix is held back for its
// course (the PositList entry is found or made now).
std::optional<StationFix> decodeSentence(State& s, std::string_view sentence, int sentenceBase,
                                         std::string_view srcKey);
// A course-and-speed sentence that completes a held fix of `srcKey`: the fix completed.
std::optional<StationFix> decodeVtg(State& s, std::string_view sentence, int sentenceBase,
                                    std::string_view srcKey);
// Whether the sentence is a GGA or GLL fix, before which a fix still held is stored as it is.
bool startsNewFix(std::string_view sentence, int sentenceBase);
// The fix held back for a VTG sentence, or none.
std::optional<StationFix> pendingFix(const State& s);

// One burst of the GPS on channel 2 reads the sentences of up to 3 seconds, until a fix is
// complete. The start: the notice on row 1, old sentences drained; returns the start time.
double startGpsBurst(State& s);
// Whether the burst goes on: no complete fix yet, within its time, a sentence's worth waiting.
bool gpsBurstGoesOn(State& s, double start);
// The end: whether a position was decoded (the own position is then set).
bool endGpsBurst(State& s);

}  // namespace zeko
