// Grid-square reports: locator to position, and the GGA sentence name restored on a bare GGA
// body.
#include "decode/grid.h"

#include <algorithm>

#include "core/text.h"

namespace zeko {

namespace {

constexpr const char* SQUARE_NOTE = "Grid SQ rept (not shown below 128 mi)";
constexpr const char* SUBSQUARE_NOTE = "?Grid SQ rept (not shown below 8 mi)";
constexpr int SQUARE_HIDE_BELOW = 128;
constexpr int SUBSQUARE_HIDE_BELOW = 8;

// The character code at a 1-based position; 0 past the end of the text.
int codeAt(std::string_view text, int position) {
  if (position < 1 || position > static_cast<int>(text.size())) return 0;
  return static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
}

}  // namespace

GridPosition gridToPosition(std::string_view line, int headerEnd, std::string_view srcCall9) {
  const auto code = [&](int offset) { return codeAt(line, headerEnd + offset); };
  // Past the end of a short callsign its padding blanks count.
  const auto callCode = [&](int position) {
    return position <= static_cast<int>(srcCall9.size()) ? codeAt(srcCall9, position) : ' ';
  };
  const int c1 = callCode(1), c2 = callCode(2), c3 = callCode(3), c9 = callCode(9);

  // Field letters 20 by 10 degrees, square digits 2 by 1 degree, from 180 W and 90 S.
  double lon = 1480 - 20 * code(2);
  double lat = 10 * code(3) - 740;
  lon -= 2 * code(4) - 96;
  lat += code(5) - 48;

  GridPosition grid;
  int blankFrom = 0, blankCount = 0;
  if (code(8) == ']') {
    // Subsquares of 5 by 2.5 minutes.
    lon = lon - (5 * code(6) - 485) / 60.0 - 0.02;
    lat = lat + (code(7) - 97) * 2.5 / 60 + 0.01;
    lon -= (c3 + c9 - 110) / 1200.0;
    lat += (c1 + c2 - 110) / 2400.0;
    grid.note = SUBSQUARE_NOTE;
    grid.hideBelowRange = SUBSQUARE_HIDE_BELOW;
    blankFrom = 8;
    blankCount = 1;
  } else if (code(6) == ']') {
    lon = lon - 0.5 - (c3 + c9 - 96) / 32.0;
    lat += (c1 + c2 - 110) / 96.0;
    grid.note = SQUARE_NOTE;
    grid.hideBelowRange = SQUARE_HIDE_BELOW;
    blankFrom = 6;
    blankCount = 3;
  }

  const LatLonText text = formatLatLon(lat, lon);
  grid.latLonText.append("/").append(text.latitude).append("/").append(text.longitude);
  // The decimals the locator cannot vouch for are blanked in both coordinates.
  if (blankCount > 0) {
    setMid(grid.latLonText, blankFrom, spaces(blankCount));
    setMid(grid.latLonText, blankFrom + 10, spaces(blankCount));
  }
  return grid;
}

bool restoreGgaName(std::string& line, int headerEnd) {
  const int k1 = instr(line, ",", headerEnd + 12);
  if (k1 == 0 || k1 > headerEnd + 17) return false;
  const std::string_view northSouth = midView(line, k1, 3);
  if (northSouth != ",N," && northSouth != ",S,") return false;
  const int k2 = instr(line, ",", k1 + 8);
  if (k2 == 0 || k2 > headerEnd + 30) return false;
  const std::string_view westEast = midView(line, k2, 3);
  if (westEast != ",W," && westEast != ",E,") return false;
  // The header (all of a shorter line), the name, then the rest.
  line.insert(std::min(line.size(), static_cast<std::size_t>(std::max(headerEnd, 0))), "$GPGGA,");
  return true;
}

}  // namespace zeko
