// Track history: the track memory written to dated files, and the replay of tracks.
#include "files/track_history.h"

namespace zeko {

// The TKddhhmm.HST file is written here once track history is built.
void writeTrackHistory(State&) {}

// The replay of tracks comes here with the track history.
void replayTracks(State&) {}

}  // namespace zeko
