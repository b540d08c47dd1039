// The list screens: LATEST, POSITS, WHEN, ALL and ONLY FROM, drawn on the text grid from the
// station tables, their pages of up to 17 entries, and the list cursor with which a LATEST or
// POSITS line is hooked.
#pragma once

#include <string>

#include "state/state.h"

namespace zeko {

// The first and last table index a page shows (latestPageStart and latestPageEnd on LATEST
// and WHEN).
struct PageWindow {
  int start = 0;
  int end = 0;
};

// Pulls a page start that lies beyond the last of `count` entries back by whole pages of
// `lines` (never below 0) and gives the page from it: start .. start + lines, cut at the
// count. Consecutive pages overlap by one entry.
PageWindow pageWindow(int& start, int count, int lines);
// "Pg", the page number, "of" and the page count, as row 5 shows them; empty when all the
// entries fit on one page.
std::string pageNumberText(const PageWindow& page, int count, int lines);

// The LATEST screen: each station's latest beacon text, cut to 80 columns, or whole when
// lastCommandKey is "F".
void showLatest(State& s);
// The POSITS screen: each station's latest position with its flag (T tracked, A alarm,
// # marked), the track memory's fill and the legend.
void showPosits(State& s);
// The WHEN screen: packets heard per station in each of the last 23 hours, newest first.
void showWhen(State& s);
// The ALL screen: the running beacon list (only the hooked station's while one is hooked),
// pausing for a key after every 18 entries examined. The A command draws the control panel
// after it.
void showAll(State& s);
// The ALL screen for LatestList entry latestIndex (1..latestCount) only, without pauses.
void showOnlyFrom(State& s);

// True on the screens the page keys move (LATEST, WHEN, POSITS) instead of zooming the map.
bool showsPagedList(const State& s);
// PgUp / PgDn on a list: moves its page by `step` entries (-16 or +16) and shows it again;
// a full-length LATEST view returns to short lines.
void pageList(State& s, int step);

// Rewrites the line of LatestList entry `index` in place while the LATEST screen is shown: the
// first 80 columns on the entry's row, or on row 24 when that row is off the page; nothing
// when the message window covers the row.
void showLatestLine(State& s, int index);

// True on the screens that carry the list cursor (LATEST, POSITS).
bool showsListCursor(const State& s);
// Moves the list cursor by `rows` text rows (negative is up).
void moveListCursor(State& s, int rows);
// The table index of the line under the list cursor (the page start - 1 on the underline
// row); it may lie outside the table.
int listCursorLine(const State& s);

// The POSITS screen's flag of PositList entry `index`: "T" tracked, "A" alarm, "#" marked.
char positFlag(const State& s, int index);
// PositList entry `index` as its line on the POSITS screen: callsign, flag, columns 11-80.
std::string positsLine(const State& s, int index);

}  // namespace zeko
