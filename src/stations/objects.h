// The object-type question and the symbols it offers, and the text the operator types into a
// station record: printable characters only, cut to the columns they fill.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// The symbol a key of the object-type question stands for ("W" the weather station "_", "*"
// snow), or 0 for a key that stands for none.
char objectSymbol(std::string_view key);
// The object-type question: the two rows of symbol words on rows 24 and 25 and the prompt; the
// symbol the operator chose, or the empty text for Enter, a time-out or any other key.
std::string askObjectType(State& s);
// Columns 25-43 of a record placed at cursorPositionText: "/", the latitude, "/", the
// longitude, always 19 characters.
constexpr int POSITION_TEXT_WIDTH = 19;
std::string placedPositionText(const State& s);
// Alt-A, Alt-D: the first steps of a new object at cursorPositionText. With room in both
// tables, asks for its name and writes its record into the PositList slot after the last entry
// (positIndex; latestIndex the LatestList slot after the last), where it stays invisible until
// the editor's confirmation counts it. False, with positIndex 0, when the tables are full or
// no name was given.
bool startNewObject(State& s);
// What the operator typed, as it may stand in a record: only printable characters, at most
// `width` of them.
std::string typedText(std::string_view typed, int width);

}  // namespace zeko
