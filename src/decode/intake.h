// The TNC line intake: the checks of a monitor line heard and of its packet header, the
// destination filter and the heard count, ending in the word of what the line is. The packet
// road takes it from there.
#pragma once

#include "state/state.h"

namespace zeko {

// Shorter lines are processed but neither they nor their tags are shown.
constexpr int SHORTEST_SHOWN_LINE = 13;

// What a line heard is, once examined.
enum class LineKind {
  Done,         // nothing more to do: its tag says why
  OwnSentence,  // an NMEA sentence from a GPS wired to the TNC (SPM on)
  OwnCourse,    // a course-and-speed sentence from the TNC's GPS
  Message,      // a message (the ":" after the addressee)
  Sentence,     // another station's "$" packet carrying a sentence
  Information,  // a report or a text, in infoText
};

// Examines the work line tncLine: the length check, the line on row 25, the header fields,
// the destination filter, the heard count of its station (added to LatestList when new) and
// the rewrite of an object's line under the object's own name. Each check that fails leaves
// its tag.
LineKind examineLine(State& s);

}  // namespace zeko
