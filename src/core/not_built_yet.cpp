// The note of a command still to be built, and the row-24 line that shows it.
#include "core/not_built_yet.h"

#include <string>

#include "core/text.h"
#include "core/utilities.h"

namespace zeko {

namespace {

// Row 24 up to column 79, like the other notes there: column 80 would end the line.
constexpr int NOTE_WIDTH = 79;

}  // namespace

void notBuiltYet(State& s, std::string_view what, Caller caller) {
  if (caller == Caller::STATION) return;
  s.frame.notBuiltNote = "Not built yet: " + std::string(what);
}

void showNotBuiltNote(State& s) {
  std::string& note = s.frame.notBuiltNote;
  if (note.empty()) return;
  Screen& screen = s.platform.screen;
  const int row = screen.cursorRow();
  const int column = screen.cursorCol();
  printAt(s, 24, 1, padTo(note, NOTE_WIDTH));
  screen.locate(row, column);
  note.clear();
}

}  // namespace zeko
