// Track history: the track memory written to dated files, and the replay of tracks.
#pragma once

#include "core/state.h"

namespace zeko {

// Writes the track memory to a new track-history file when saving is on.
void writeTrackHistory(State& s);

// Alt-R: replays tracks from a history file or from memory.
void replayTracks(State& s);

}  // namespace zeko
