// Grid-square reports: locator to position, and the GGA sentence name restored on a bare GGA
// body.
#include "decode/grid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// Everything a locator's position is worked out from: the character codes of the locator and
// of the callsign letters that spread it.
struct GridInputs {
  std::array<unsigned char, 16> codes{};
  int locator(int offset) const { return codes[static_cast<std::size_t>(offset - 2)]; }
  int call(int slot) const { return codes[static_cast<std::size_t>(7 + slot)]; }
};

GridInputs gridInputs(std::string_view line, int headerEnd, std::string_view srcCall9) {
  GridInputs in;
  // Offsets 2..8 from the header's end: the locator and its closing bracket (copied at once
  // when the line reaches that far).
  if (headerEnd >= 0 && static_cast<std::size_t>(headerEnd) + 8 <= line.size()) {
    std::memcpy(in.codes.data(), line.data() + headerEnd + 1, 7);
  } else {
    for (int offset = 2; offset <= 8; ++offset)
      in.codes[static_cast<std::size_t>(offset - 2)] =
          static_cast<unsigned char>(codeAt(line, headerEnd + offset));
  }
  // Past the end of a short callsign its padding blanks count.
  const auto callCode = [&](int position) {
    return position <= static_cast<int>(srcCall9.size()) ? codeAt(srcCall9, position) : ' ';
  };
  in.codes[7] = static_cast<unsigned char>(callCode(1));
  in.codes[8] = static_cast<unsigned char>(callCode(2));
  in.codes[9] = static_cast<unsigned char>(callCode(3));
  in.codes[10] = static_cast<unsigned char>(callCode(9));
  return in;
}

GridPosition computeGridPosition(const GridInputs& in) {
  const auto code = [&](int offset) { return in.locator(offset); };
  const int c1 = in.call(0), c2 = in.call(1), c3 = in.call(2), c9 = in.call(3);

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

}  // namespace

GridPosition gridToPosition(RememberedGridPositions& remembered, std::string_view line,
                            int headerEnd, std::string_view srcCall9) {
  const GridInputs inputs = gridInputs(line, headerEnd, srcCall9);
  std::uint64_t head, tail;
  std::memcpy(&head, inputs.codes.data(), sizeof head);
  std::memcpy(&tail, inputs.codes.data() + 8, sizeof tail);
  constexpr int INDEX_BITS = RememberedGridPositions::INDEX_BITS;
  RememberedGridPositions::Entry& entry =
      remembered.entries[((head ^ (tail * 0x9E3779B97F4A7C15ULL)) * 0x9E3779B97F4A7C15ULL) >>
                         (64 - INDEX_BITS)];
  if (!entry.used || entry.codes != inputs.codes) {
    entry.codes = inputs.codes;
    entry.grid = computeGridPosition(inputs);
    entry.used = true;
  }
  return entry.grid;
}

GridPosition reference::gridToPosition(std::string_view line, int headerEnd,
                                       std::string_view srcCall9) {
  return computeGridPosition(gridInputs(line, headerEnd, srcCall9));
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
