// Track history: the track memory written to dated TKddhhmm.HST files, and the replay of
// tracks on the map from such a file (or any concatenation of them) or from the memory.
#pragma once

#include "state/state.h"

namespace zeko {

// Writes TrackMemory to "TK" + dayTimeStamp + ".HST" when logging is on or a named save asks
// for it; either way the memory restarts from the current positions.
void writeTrackHistory(State& s);
// Appends a track point; a full memory (198) is saved and restarted first.
void addTrackPoint(State& s, const StationRecord& record);

// Alt-R: replays tracks from a history file or from memory, one report at a time. True when a
// replay ran (the caller then runs the housekeeping step once); false on "FILE ERROR!".
bool replayTracks(State& s);

}  // namespace zeko
