// The screen and time utilities every command uses: the boxed prompt on text row 23, the
// status line on row 25, the wait for one key and the pause. Every wait polls the platform.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// 79 blanks on row 23 and the cyan box around it; the cursor waits at row 23, column 2.
void openPrompt(State& s);
// Blanks row 23 and erases the box in the map background colour.
void closePrompt(State& s);
// One line typed by the operator at the cursor, echoed as typed, ended by Enter; Esc gives the
// empty line, as Enter on nothing does; Backspace takes back the last character; only printable
// ASCII characters are taken (a typed line may go on the air). The line stays within the row
// it started on, or runs on over `rows` rows, and ends before the last column of the last; it
// takes at most `maxLength` characters (when not -1), the most its answer uses, and may then
// fill its row to the last column. Waits as long as it takes.
std::string inputLine(State& s, int rows = 1, int maxLength = -1);
// One key as typed, waiting as long as it takes.
std::string waitAnyKey(State& s);
// One key, upper-cased, within 15 seconds; Enter, Esc and a time-out give the empty text.
std::string waitKey(State& s);
// 80 blanks on row 25.
void clearStatusLine(State& s);
// Whether row 25 is free for the status line: not while the packet view, the map borders or a
// hooked station hold it.
inline bool statusLineFree(const State& s) {
  // Three whole-number switches: off is 0, so one test of the three together.
  return (s.intake.viewOn | s.map.bordersOn | s.tables.hooked) == 0;
}
// The text on row 25 from `column`, cut to 80 - column characters; row 25 is blanked first
// when the column is not 1.
void printStatus(State& s, int column, std::string_view text);
// printStatus while row 25 is free; nothing is written while it is held. Inline: the intake
// tags every line heard, and while row 25 is held that costs no call.
inline void showStatus(State& s, int column, std::string_view text) {
  if (statusLineFree(s)) printStatus(s, column, text);
}
// Waits until the clock has advanced by the seconds given (fractions allowed); a reading that
// falls below the start (midnight) restarts the wait.
void delaySeconds(State& s, double seconds);
// Text at row and column, staying on the line: what would pass column 80 is cut off.
void printAt(State& s, int row, int column, std::string_view text);
// Far enough off screen for any drawing, near enough for an int.
constexpr double PIXEL_LIMIT = 1e9;
// The nearest whole number (a pixel, a text row or column), kept within +-PIXEL_LIMIT: floor(v +
// 0.5), which within the limit the conversion to int gives exactly (drawing calls it per point).
inline int nearest(double v) {
  if (!(v > -PIXEL_LIMIT)) return static_cast<int>(-PIXEL_LIMIT);
  if (!(v < PIXEL_LIMIT)) return static_cast<int>(PIXEL_LIMIT);
  const double half = v + 0.5;
  const int whole = static_cast<int>(half);
  return static_cast<double>(whole) > half ? whole - 1 : whole;
}

// The screen after quitting was declined, a file was loaded or a terminal was left.
void resumeScreen(State& s);
// One pass of polling the platform (present the screen, pump events, let time pass).
void pollPlatform(State& s);
// The same while nothing is due before the clock reads `due` (seconds since midnight).
void pollPlatformUntil(State& s, double due);
// The same between the lines of a burst, where nothing waits: the window stays alive. Inline:
// the intake calls it for every line heard.
inline void pollWhileBusy(State& s) {
  s.platform.pump.busy();
}

}  // namespace zeko
