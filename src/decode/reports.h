// The report decoders: position reports (time-stamped, fixed, grid square) and objects reported
// by other stations, each turned into the record the station tables keep.
#pragma once

#include <optional>
#include <string_view>

#include "state/state.h"

namespace zeko {

// A position report decoded from the information field: its record, and for a time-stamped
// report the entered time (the marker and report time) that starts its comment.
struct PositionReport {
  StationRecord record;
  std::string_view enteredTime;
};

// The three position decoders, run in this order on every information field; each returns the
// report when its separators match, having set commentOffset (and the fixed-position decoder
// headerEnd) for the comment that follows.
std::optional<PositionReport> decodeTimeStamped(State& s);
std::optional<PositionReport> decodeFixedPosition(State& s);
std::optional<PositionReport> decodeGridSquare(State& s);
// Rewrites an object's line as the object's own report, heard from the object's name.
void rewriteObject(State& s);

}  // namespace zeko
