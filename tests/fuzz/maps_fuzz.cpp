// Fuzzing the map catalogue and map files: whatever they hold (a missing BEGIN line, junk
// numbers, huge or negative coordinates, too many records or labels, lines of any length), the
// station reads and draws them without crashing or writing outside a table. The first byte
// chooses which file the rest of the input is; the other is a sound one.
#include <cstdint>
#include <string>

#include "console/error_trap.h"
#include "map/catalogue.h"
#include "map/view.h"
#include "support/test_station.h"

namespace {

const char* const CATALOGUE =
    " 39.3\r\n 76.2\r\n 64\r\n-5\r\n* BEGIN *\r\nFUZZ.map,39,76,400\r\nSMALL.map,39.3,76.2,60\r\n";
const char* const SMALL_MAP =
    " 38\r\n 75\r\n 100\r\n 39.3\r\n 76.2\r\n 60\r\n 1\r\nSmall\r\n0,0,11\r\n-20,30\r\n-40,60\r\n"
    "0,-1,15\r\nBaltimore,-90,120,64\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zeko::TestStation station;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool fuzzCatalogue = data[0] & 1;
  station.files.write("MAPLIST.map", fuzzCatalogue ? input : std::string(CATALOGUE));
  station.files.write("FUZZ.map", fuzzCatalogue ? std::string(SMALL_MAP) : input);
  station.files.write("SMALL.map", SMALL_MAP);
  zeko::State& s = station.s;
  s.frame.currentScreen = zeko::ScreenKind::Map;
  zeko::underTrap(s, s.map.catalogueFileName, [&] { zeko::loadMapCatalogue(s); });
  // The view at the default, then zoomed out and in, so both maps are chosen and drawn.
  for (double range : {64.0, 256.0, 16.0}) {
    s.map.mapCentreLat = 39.3;
    s.map.mapCentreLon = 76.2;
    s.map.viewRange = range;
    zeko::underTrap(s, zeko::COMM_FILE_NAME, [&] { zeko::selectMapAndRedraw(s); });
  }
  return 0;
}
