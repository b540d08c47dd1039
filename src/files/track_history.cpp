// Track history: the track memory written to dated files, and the replay of tracks.
#include "files/track_history.h"

#include "core/not_built_yet.h"

namespace zeko {

// The TKddhhmm.HST file is written here once track history is built.
void writeTrackHistory(State& s) {
  notBuiltYet(s, "track history", Caller::STATION);
}

// The replay of tracks comes here with the track history.
void replayTracks(State& s) {
  notBuiltYet(s, "track replay");
}

}  // namespace zeko
