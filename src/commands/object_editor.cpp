// The object editor: one dialogue on the prompt rows that builds a new record for an entry from
// the cursor position and the operator's answers, then stores it as a moved position, shows
// it and has it uplinked. It hooks and draws, so it sits with the map above the tables.
#include "commands/object_editor.h"

#include <string>

#include "commands/hooking.h"
#include "console/utilities.h"
#include "core/text.h"
#include "files/track_history.h"
#include "map/panel.h"
#include "map/plot.h"
#include "stations/objects.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr int SYMBOL_COLUMN = 44;
constexpr int COURSE_COLUMN = 45;
constexpr int SPEED_SEPARATOR_COLUMN = 48;
constexpr int ENTERED_COLUMN = 19;
constexpr int POSITION_COLUMN = 25;
constexpr double EDITED_UPLINK_PERIOD = 5;

// The edited record on row 24, boxed with the prompt row above it.
void showEdited(State& s, const StationRecord& edited) {
  printAt(s, 24, 1, "POS: " + left(edited.text(), 75));
  const Geometry& g = s.geometry;
  s.platform.screen.box(0, g.ROW23_TOP - 1, 639, g.ROW24_BOTTOM, 11);
}

// A question on row 23 and the line typed at `inputColumn`, printable characters only.
std::string askAt(State& s, const std::string& question, int inputColumn) {
  printAt(s, 23, 1, padTo(question, Screen::COLS));
  s.platform.screen.locate(23, inputColumn);
  return typedText(inputLine(s), Screen::COLS);
}

// The last `width` characters of the answer padded on the left with zeros ("45" is "045").
std::string zeroFilled(const std::string& answer, int width) {
  return right(std::string(static_cast<std::size_t>(width), '0') + answer, width);
}

void setColumns(StationRecord& record, int column, const std::string& text) {
  std::string line = record.text();
  setMid(line, column, text);
  record = line;
}

// Course and speed: an empty answer keeps the current text.
std::string askCourse(State& s, const StationFields& f) {
  const std::string answer = askAt(s, "Enter new COURSE (" + f.recCourseText + ")", 23);
  return answer.empty() ? f.recCourseText : zeroFilled(answer, 3);
}
std::string askSpeed(State& s, const StationFields& f) {
  const std::string answer = askAt(s, "Enter new SPEED  (" + f.recSpeedText + ")", 23);
  return answer.empty() ? f.recSpeedText : zeroFilled(answer, 3);
}

// The comment goes after course and speed when either is non-zero, otherwise straight after
// the symbol, over the course and speed columns. Returns the comment column.
int askComment(State& s, const StationFields& f, StationRecord& edited, bool moving) {
  const int column = moving ? StationRecord::COMMENT_COLUMN : StationRecord::SHORT_COMMENT_COLUMN;
  const std::string question = std::string("Enter new or modified comments ") +
                               (moving ? "(or hit CR if same)? " : "(or hit CR)? ");
  // The comment ends at column 79, where the line it is typed on ends.
  const int width = StationRecord::RECORD_WIDTH - column;
  const std::string answer = askAt(s, question, column);
  const std::string comment = answer.empty() ? f.recComment : answer;
  edited = left(edited.text(), column - 1) + left(comment, width);
  return column;
}

// The y/n question until it is answered: anything else beeps and asks again.
bool confirmed(State& s) {
  for (;;) {
    const std::string answer =
        upper(trim(askAt(s, "PosCor position correct and accurate (y/n)", 43)));
    if (answer == "N") return false;
    if (answer == "Y") return true;
    s.platform.speaker.beep();
  }
}

// After "N" or an empty name nothing new stays selected beyond the tables.
void abandonNewObject(Tables& t) {
  t.positIndex = 0;
  t.latestIndex = -1;
}

// The editor on positIndex with the record placed at `position` (columns 25-43).
void editStationAt(State& s, const std::string& position) {
  Tables& t = s.tables;
  const int index = t.positIndex;
  const bool adding = s.frame.lastCommandKey == "ADD";
  const std::string& now = s.frame.dayTimeStamp;
  const StationRecord& entry = t.PositList[index];
  StationRecord edited = entry.key() + now + " +" + now + position + entry.textFrom(SYMBOL_COLUMN);
  const StationFields f = unpackStationRecord(t, index);
  clearStatusLine(s);
  showEdited(s, edited);

  const std::string symbol = askObjectType(s);
  if (!symbol.empty()) setColumns(edited, SYMBOL_COLUMN, symbol);
  showEdited(s, edited);
  const std::string course = askCourse(s, f);
  setColumns(edited, COURSE_COLUMN, course + "/");
  showEdited(s, edited);
  const std::string speed = askSpeed(s, f);
  setColumns(edited, SPEED_SEPARATOR_COLUMN, "/" + speed + "/");
  showEdited(s, edited);
  const bool moving = readNumber(course) != 0 || readNumber(speed) != 0;
  const int commentColumn = askComment(s, f, edited, moving);
  showEdited(s, edited);
  const std::string time = askAt(s, "Enter DAY-TIME (DDHHMM) or CR if now", 37);
  if (!time.empty()) setColumns(edited, ENTERED_COLUMN, zeroFilled(time, 6));
  showEdited(s, edited);
  if (!confirmed(s)) {
    if (adding) abandonNewObject(t);
    closePrompt(s);
    return;
  }

  // A new object's LATEST line: its name, times and marker up to the "/" of column 25, then
  // the comment.
  if (adding)
    addObjectEntries(s, left(edited.text(), POSITION_COLUMN) + edited.textFrom(commentColumn));
  if (storeEditedPosition(s, edited)) addTrackPoint(s, edited);
  showMovedStation(s, index);
  if (s.frame.lastCommandKey != "FIX") hookStation(s, index);
  restartUplink(s, index, EDITED_UPLINK_PERIOD);
  if (isOn(s.tables.ownPositionUnset)) {
    s.tables.ownPositionUnset = OFF;
    drawStatusBox(s);
  }
  unhook(s);
}

}  // namespace

void addObjectAtCursor(State& s) {
  if (s.frame.currentScreen != ScreenKind::Map) return;
  s.frame.lastCommandKey = "ADD";
  addObject(s);
}

void addObjectAtTyped(State& s) {
  if (!enterLatLong(s)) return;
  s.frame.lastCommandKey = "ADD";
  addObject(s);
}

void fixOwnPosition(State& s) {
  if (!enterLatLong(s)) return;
  s.tables.positIndex = 0;
  s.frame.lastCommandKey = "FIX";
  editStation(s);
}

void addObject(State& s) {
  if (startNewObject(s)) editStation(s);
}

// Only the length of the two answers is tested. A position text that was not accepted leaves
// cursorPositionText alone, so a later Alt-A still places its object at the cursor.
bool enterLatLong(State& s) {
  for (;;) {
    openPrompt(s);
    s.platform.screen.print("Latitude (DDmm.xxN)? ");
    const std::string latitude = typedText(inputLine(s), Screen::COLS);
    openPrompt(s);
    s.platform.screen.print("Longitude (DDDmm.xxW)? ");
    const std::string longitude = typedText(inputLine(s), Screen::COLS);
    std::string position = "/" + latitude;
    position += "/" + longitude;
    if (static_cast<int>(position.size()) == POSITION_TEXT_WIDTH) {
      s.map.cursorPositionText = position;
      return true;
    }
    if (latitude.empty() && longitude.empty()) {
      closePrompt(s);
      return false;
    }
    printAt(s, 22, 1, "Redo from start...");
  }
}

void editStation(State& s) {
  if (s.tables.positIndex < 0 || s.tables.positIndex > POSIT_CAPACITY) return;
  editStationAt(s, placedPositionText(s));
}

// Changing an entry's symbol, course, speed, comment or time leaves it where it is: moving it
// is what Ins and M are for.
void changeStation(State& s) {
  const int index = s.tables.positIndex;
  if (index < 0 || index > s.tables.positCount) return;
  editStationAt(s, mid(s.tables.PositList[index].text(), POSITION_COLUMN, POSITION_TEXT_WIDTH));
}

}  // namespace zeko
