// The list screens: each is redrawn from scratch when selected, in the common frame (cleared
// screen, coloured title band), with its headers, its page of entries and, on LATEST and
// POSITS, the list cursor.
#include "stations/lists.h"

#include <algorithm>

#include "console/utilities.h"
#include "core/text.h"

namespace zeko {

namespace {

constexpr int FIRST_ENTRY_ROW = 6;
constexpr int PAGE_NUMBER_COLUMN = 69;
constexpr int SHORT_LINE_COLUMNS = 80;
// The WHEN screen shows at most 23 hour columns.
constexpr int WHEN_HOURS_SHOWN = 23;
// The ALL listing waits for a key after this many entries examined, shown or not.
constexpr int ALL_PAUSE_EVERY = 18;
constexpr int PAUSE_BLANKS = 45;

// The list cursor: a small yellow circle in the blank column before the beacon text.
constexpr int LIST_CURSOR_X = 131;
constexpr int LIST_CURSOR_RADIUS = 4;
constexpr int LIST_CURSOR_COLOUR = 14;
// Its first place, on the underline row, in 14-pixel rows.
constexpr double LIST_CURSOR_START = 62;

constexpr const char* HOOK_TITLE = " Hook with cursr & Enter ";
constexpr const char* BEACON_UNDERLINE =
    "--------  ------ ---------------------------------------------------------------";

// Clears the screen for a list, names it, and draws its title band from the top of the
// screen down to `bandRows` 14-pixel rows' worth of pixels.
void drawListFrame(State& s, ScreenKind screenName, int bandColour, double bandRows) {
  Screen& screen = s.platform.screen;
  screen.cls();
  s.frame.currentScreen = screenName;
  // The cleared screen took the message window with it.
  s.frame.msgWindowShown = 0;
  screen.fillBox(0, 0, 639, nearest(bandRows * s.geometry.rowScale), bandColour);
}

// The page of a table of `count` entries from `start`, pulled back within the table.
PageWindow listPage(const State& s, int& start, int count) {
  return pageWindow(start, count, s.settings.LIST_PAGE_LINES);
}

void showPageNumber(State& s, const PageWindow& page, int count) {
  const std::string text = pageNumberText(page, count, s.settings.LIST_PAGE_LINES);
  if (!text.empty()) printAt(s, 5, PAGE_NUMBER_COLUMN, text);
}

double listCursorStart(const State& s) {
  return LIST_CURSOR_START * s.geometry.rowScale;
}

void drawListCursor(State& s, int colour) {
  s.platform.screen.circle(LIST_CURSOR_X, nearest(s.tables.listCursorY), LIST_CURSOR_RADIUS,
                           colour);
}

void placeListCursor(State& s) {
  s.tables.listCursorY = listCursorStart(s);
  drawListCursor(s, LIST_CURSOR_COLOUR);
}

}  // namespace

// The flag between callsign and RECVED: T tracked wins over A alarm, A over # marked.
char positFlag(const State& s, int index) {
  const Tables& t = s.tables;
  if (index == t.trackedIndex) return 'T';
  if (index == t.alarmIndex) return 'A';
  return isOn(t.positMarked[static_cast<std::size_t>(index)]) ? '#' : ' ';
}

std::string positsLine(const State& s, int index) {
  const StationRecord& entry = s.tables.PositList[static_cast<std::size_t>(index)];
  return entry.callsign() + positFlag(s, index) + entry.textFrom(11);
}

namespace {

void showPositsLegend(State& s) {
  printAt(s, 23, 1,
          " ! fixed site,  @/z Local or Zulu time,  #Markd for special display, T Tracking");
  printAt(s, 24, 1,
          " * reported objects (violet),   + marked for UPLINK (yellow),    A Alarm is set ");
  const Geometry& g = s.geometry;
  s.platform.screen.box(0, g.ROW23_TOP, 639, g.ROW24_BOTTOM, 14);
}

// The hour columns of the WHEN screen, newest on the left: hourColumn down to 1, at most 23;
// none before the first hour change.
int oldestHourShown(const Tables& t) {
  return std::max(t.hourColumn - (WHEN_HOURS_SHOWN - 1), 1);
}

// Each hour label's last two digits.
std::string whenHourLabels(const Tables& t) {
  std::string labels;
  for (int hour = t.hourColumn; hour >= oldestHourShown(t); --hour)
    labels += right(numText(t.HeardCounts.at(hour, 0)), 2) + " ";
  return labels;
}

// A station's count in each hour shown: the last two digits, so 123 shows "23", or a dot.
std::string whenCounts(const Tables& t, int index) {
  std::string counts;
  for (int hour = t.hourColumn; hour >= oldestHourShown(t); --hour) {
    const int count = t.HeardCounts.at(hour, index);
    counts += count == 0 ? " . " : right(numText(count), 2) + " ";
  }
  return counts;
}

void drawAllFrame(State& s) {
  drawListFrame(s, ScreenKind::All, 12, 17);
  printAt(s, 1, 4, " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT ");
  printAt(s, 3, 1, "STATION   RECVED BEACON TEXT                      ");
  printAt(s, 4, 1, BEACON_UNDERLINE);
  if (!isOn(s.settings.beaconsOnly))
    printAt(s, 3, 30, "[*** While OTHERpkts is on, LOG is not updated ***]");
}

// The callsign ALL lists alone while a station is hooked, or empty for every entry.
std::string hookedCallsign(const State& s) {
  const Tables& t = s.tables;
  if (!isOn(t.hooked) || t.hookedIndex < 0 || t.hookedIndex > t.positCount) return {};
  return t.PositList[static_cast<std::size_t>(t.hookedIndex)].callsign();
}

// The pause of the ALL listing; true when the operator quits it with Q. The listing goes on
// where it stood.
bool pauseListing(State& s) {
  Screen& screen = s.platform.screen;
  const int row = screen.cursorRow();
  const int column = screen.cursorCol();
  printAt(s, 25, 1, "***  any key to continue, (Q) to QUIT  ***");
  const Geometry& g = s.geometry;
  screen.box(0, g.ROW25_TOP, 639, g.ROW25_BOTTOM, 11);
  if (waitKey(s) == "Q") return true;
  printAt(s, 25, 1, spaces(PAUSE_BLANKS));
  screen.locate(row, column);
  return false;
}

}  // namespace

PageWindow pageWindow(int& start, int count, int lines) {
  // A page start far past the end (a table emptied under it) comes back to the last page.
  while (start > count) start -= lines;
  start = std::max(start, 0);
  return PageWindow{start, std::min(start + lines, count)};
}

std::string pageNumberText(const PageWindow& page, int count, int lines) {
  if (count <= lines) return {};
  const double number = intPart((page.start + lines - 2) / static_cast<double>(lines)) + 1;
  const double pages = intPart(count / static_cast<double>(lines)) + 1;
  return "Pg" + numPrint(number) + "of" + numPrint(pages);
}

void showLatest(State& s) {
  Screen& screen = s.platform.screen;
  const Tables& t = s.tables;
  drawListFrame(s, ScreenKind::Latest, 2, 32);
  printAt(s, 2, 5, " LATEST BCNS time of latest receipt ");
  printAt(s, 2, 54, HOOK_TITLE);
  printAt(s, 4, 1,
          "UNIT      RECVED BEACON TEXT                (Use F key to see full length lines)");
  printAt(s, 5, 1, BEACON_UNDERLINE);
  placeListCursor(s);
  const PageWindow page = listPage(s, s.tables.latestPageStart, t.latestCount);
  showPageNumber(s, page, t.latestCount);
  // Full-length lines take two rows, so a long page scrolls the header away.
  const bool fullLength = s.frame.lastCommandKey == "F";
  screen.locate(FIRST_ENTRY_ROW, 1);
  for (int i = page.start; i <= page.end; ++i) {
    const BeaconRecord& entry = t.LatestList[static_cast<std::size_t>(i)];
    screen.printLine(fullLength ? entry.trimmedText()
                                : rtrim(left(entry.view(), SHORT_LINE_COLUMNS)));
  }
}

void showPosits(State& s) {
  Screen& screen = s.platform.screen;
  const Tables& t = s.tables;
  drawListFrame(s, ScreenKind::Posits, 3, 32);
  printAt(s, 2, 5,
          isOn(s.settings.dupeFilterOff) ? " Dupe Filter OFF!  ALL POSITS will be SAVED! "
                                         : " POSITIONS!  (80 yard Dupe filter is on) ");
  printAt(s, 2, 54, HOOK_TITLE);
  printAt(s, 4, 1, "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments ");
  printAt(s, 5, 1,
          "--------- ------ ------- -------- ---------$--- --- ---------------------------");
  placeListCursor(s);
  const PageWindow page = listPage(s, s.tables.positPageStart, t.positCount);
  screen.locate(FIRST_ENTRY_ROW, 1);
  for (int i = page.start; i <= page.end; ++i) {
    screen.printLine(positsLine(s, i));
  }
  showPageNumber(s, page, t.positCount);
  // 200 slots: half the count is the percentage.
  printAt(s, 25, 54, "Track Memory is" + numPrint(intPart(t.trackCount / 2.0)) + "% full.");
  showPositsLegend(s);
}

void showWhen(State& s) {
  Screen& screen = s.platform.screen;
  const Tables& t = s.tables;
  drawListFrame(s, ScreenKind::When, 4, 32);
  printAt(s, 2, 5, " BEACONS - WHEN HEARD.   NUMBER RECEIVED PER HOUR FOR LAST 24 HOURS ");
  printAt(s, 5, 1,
          "--------- ----------------------------------------------------------------------");
  const PageWindow page = listPage(s, s.tables.latestPageStart, t.latestCount);
  showPageNumber(s, page, t.latestCount);
  printAt(s, 4, 1, "Time(Hrs) " + whenHourLabels(t));
  // Each station keeps the row it has on LATEST; the own station counts nothing, so the
  // first page leaves its row empty.
  screen.locate(FIRST_ENTRY_ROW, 1);
  int first = page.start;
  if (first == 0) {
    screen.printLine();
    first = 1;
  }
  for (int i = first; i <= page.end; ++i)
    screen.printLine(t.LatestList[static_cast<std::size_t>(i)].key() + whenCounts(t, i));
  screen.printLine();
}

void showAll(State& s) {
  Screen& screen = s.platform.screen;
  const Tables& t = s.tables;
  drawAllFrame(s);
  const std::string onlyCall = hookedCallsign(s);
  screen.locate(5, 1);
  int examined = 0;
  for (int i = 1; i <= t.allCount; ++i) {
    const BeaconRecord& entry = t.AllBeaconList[static_cast<std::size_t>(i)];
    if (onlyCall.empty() || entry.callsign() == onlyCall) screen.printLine(entry.trimmedText());
    // Entries of other stations count too, so a hooked station's page may be short or empty.
    if (++examined < ALL_PAUSE_EVERY) continue;
    examined = 0;
    if (pauseListing(s)) break;
    // The next page under the head again, rows 5 to 22, so the head never scrolls away.
    if (i < t.allCount) {
      drawAllFrame(s);
      screen.locate(5, 1);
    }
  }
}

void showOnlyFrom(State& s) {
  Screen& screen = s.platform.screen;
  const Tables& t = s.tables;
  drawAllFrame(s);
  const std::string call = t.LatestList[static_cast<std::size_t>(t.latestIndex)].callsign();
  printAt(s, 3, 30, " ONLY FROM  " + call);
  screen.locate(5, 1);
  for (int i = 1; i <= t.allCount; ++i) {
    const BeaconRecord& entry = t.AllBeaconList[static_cast<std::size_t>(i)];
    if (entry.callsign() == call) screen.printLine(entry.trimmedText());
  }
  screen.printLine();
}

bool showsPagedList(const State& s) {
  const ScreenKind screen = s.frame.currentScreen;
  return screen == ScreenKind::Latest || screen == ScreenKind::When || screen == ScreenKind::Posits;
}

void pageList(State& s, int step) {
  FrameState& f = s.frame;
  if (f.currentScreen == ScreenKind::Posits) {
    s.tables.positPageStart += step;
    f.lastCommandKey = "P";
    showPosits(s);
    return;
  }
  s.tables.latestPageStart += step;
  if (f.currentScreen == ScreenKind::When) {
    f.lastCommandKey = "W";
    showWhen(s);
  } else {
    f.lastCommandKey = "L";
    showLatest(s);
  }
}

void showLatestLine(State& s, int index) {
  // Every status text heard asks: the length is compared first.
  if (s.frame.currentScreen != ScreenKind::Latest) return;
  int row = index - s.tables.latestPageStart + FIRST_ENTRY_ROW;
  if (row > 23 || row < 1) row = 24;
  const TransmitState& tx = s.transmit;
  if (isOn(s.frame.msgWindowShown) && row >= 24 - tx.inMsgCount - tx.outMsgCount) return;
  const Tables& t = s.tables;
  printAt(s, row, 1,
          left(t.LatestList[static_cast<std::size_t>(index)].view(), SHORT_LINE_COLUMNS));
}

bool showsListCursor(const State& s) {
  const ScreenKind screen = s.frame.currentScreen;
  return screen == ScreenKind::Latest || screen == ScreenKind::Posits;
}

void moveListCursor(State& s, int rows) {
  drawListCursor(s, 0);
  s.tables.listCursorY += rows * s.geometry.rowHeight;
  drawListCursor(s, LIST_CURSOR_COLOUR);
}

int listCursorLine(const State& s) {
  const FrameState& f = s.frame;
  const int start =
      f.currentScreen == ScreenKind::Posits ? s.tables.positPageStart : s.tables.latestPageStart;
  const double below = (s.tables.listCursorY - listCursorStart(s) + 2) / s.geometry.rowHeight;
  return start - 1 + static_cast<int>(intPart(below));
}

}  // namespace zeko
