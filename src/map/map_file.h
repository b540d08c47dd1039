// The map files and the four maps held in memory: reading a file into a slot, finding a map
// already held, and replacing the least-used slot when all four are taken.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// The lines before a map's points.
constexpr int HEADER_LINES = 8;
// The most a map file can be: its header, points and labels at a generous line length each.
constexpr std::size_t MAP_FILE_BYTES_MOST = (HEADER_LINES + MAX_MAP_POINTS + MAX_MAP_LABELS) * 256;

// The slot holding the map of that name exactly (the last one when several do), or -1.
int findSlot(const State& s, std::string_view name);
// Reads the file of currentMapIndex into a slot and makes it displaySlot. A file that cannot
// be read, or holds more records or labels than a slot takes, is reported on row 1 and leaves
// every slot as it was; the redraw then draws slot 0 (or no map while slot 0 is empty).
void loadMapIntoSlot(State& s);
// Parses the text of a map file into `slot` (its name and use count untouched), map y scaled by
// the display's yScale; false when the file holds more vector records or labels than a slot
// takes. A line with text where its numbers should stand is passed over; the first such line's
// number goes to `firstDamagedLine` (0 when there is none).
bool parseMapFile(std::string_view text, double yScale, MapSlot& slot,
                  int* firstDamagedLine = nullptr);
// The file name and what went wrong with it, on row 1 from column 60.
void reportMapError(State& s, std::string_view name, std::string_view suffix);
// A map file or catalogue line that could not be read and what the station does about it, on
// row 24 and in the device log ("CHESDEL.map line 57 could not be read: ..."): once a run for
// each file, as the redraws that read it again would repeat it.
void reportDamagedLine(State& s, std::string_view name, int line, std::string_view consequence);

}  // namespace zeko
