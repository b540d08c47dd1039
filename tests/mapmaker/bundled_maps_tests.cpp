// The maps that come with the station: every catalogue entry is a file the station reads
// whole, and zooming over the demo area finds a map meant for every range from 8192 to 8.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "map/map_file.h"
#include "mapmaker/catalogue.h"
#include "mapmaker/map_file_reader.h"
#include "mapmaker/map_maker.h"

namespace zeko::mapmaker {
namespace {

using testing::ReadMap;
using testing::readMapFile;

// The map files under data/maps are read once for the whole suite, and the tests then work on the
// parsed catalogue and maps. One test checks each file's records against the station's limits and
// its own parser. The other two ask which map a given view gets: choose picks the catalogue entry
// and vectorsDrawn tells whether its lines appear, both computed here from the catalogue and map
// values alone.
std::string bundled(const std::string& name) {
  std::ifstream in(std::string(ZEKO_SOURCE_DIR) + "/data/maps/" + name, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened yields an empty text and no error here; for a map, readMapFile
  // then reports it as the fault "short header".
  text << in.rdbuf();
  return text.str();
}

class BundledMaps : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of the suite, while the fixture object is
  // made anew for each test; that is why the data is static. The order matters: the entries come
  // from the text, and the maps from the entries.
  static void SetUpTestSuite() {
    catalogueText = new std::string(bundled("MAPLIST.map"));
    entries = new std::vector<CatalogueEntry>(readCatalogueEntries(*catalogueText));
    maps = new std::map<std::string, ReadMap>;
    for (const auto& entry : *entries) (*maps)[entry.mapName] = readMapFile(bundled(entry.mapName));
  }
  static void TearDownTestSuite() {
    delete catalogueText;
    delete entries;
    delete maps;
  }
  static std::string* catalogueText;
  static std::vector<CatalogueEntry>* entries;
  static std::map<std::string, ReadMap>* maps;
};
std::string* BundledMaps::catalogueText;
std::vector<CatalogueEntry>* BundledMaps::entries;
std::map<std::string, ReadMap>* BundledMaps::maps;

TEST_F(BundledMaps, EveryMapFitsTheStationsTablesAndDrawsInTheFeatureColours) {
  // A minimum count keeps the loop below from passing on an empty or unread catalogue.
  ASSERT_GE(entries->size(), 10u);
  EXPECT_LT(entries->size(), static_cast<std::size_t>(CATALOGUE_WARNING_ENTRIES));
  for (const auto& entry : *entries) {
    SCOPED_TRACE(entry.mapName);
    const ReadMap& map = maps->at(entry.mapName);
    ASSERT_TRUE(map.faults.empty()) << map.faults.front();
    ASSERT_TRUE(map.closed);
    EXPECT_LE(map.records.size(), static_cast<std::size_t>(MAX_MAP_POINTS));
    EXPECT_LE(map.labels.size(), static_cast<std::size_t>(MAX_MAP_LABELS));
    // closed was asserted above and is set only while a record is being added, so front() exists.
    // A marker must come first because it carries the colour for the points after it.
    ASSERT_TRUE(map.records.front().marker);
    const auto slot = std::make_unique<MapSlot>();
    int damagedLine = 0;
    // The same text goes through the station's parser, and its counts must equal those of the
    // test's reader, closing marker included.
    ASSERT_TRUE(parseMapFile(bundled(entry.mapName), 1, *slot, &damagedLine));
    EXPECT_EQ(damagedLine, 0) << entry.mapName;
    EXPECT_EQ(slot->slotPointCount, static_cast<int>(map.records.size()));
    EXPECT_EQ(slot->slotLabelCount, static_cast<int>(map.labels.size()));
    const MapArea area(entry.mapLat, entry.mapLon, entry.mapSize);
    for (std::size_t i = 0; i < map.records.size(); ++i) {
      const auto& record = map.records[i];
      if (record.marker) {
        // Two markers in a row would draw a line from the first one.
        if (i > 0) {
          EXPECT_FALSE(map.records[i - 1].marker) << "record " << i + 1;
        }
        // The last record is the closing marker, whose colour is not checked. In view_tests.cpp
        // colour 11 disappears with featureWater off and 6 with featureBorders off.
        if (i + 1 < map.records.size()) {
          EXPECT_TRUE(record.colour == 11 || record.colour == 6) << "record " << i + 1;
        }
        // A marker's x and y are not a position, so the range and area checks below do not apply
        // to it.
        continue;
      }
      EXPECT_LE(std::fabs(record.x), 32767);
      EXPECT_LE(std::fabs(record.y), 32767);
      // Positive y runs south and positive x east, with longitude counted positive to the west:
      // from origin 39, 76 at scale 100, the point 150,10 lies at 38.9 N 74.5 W.
      const GeoPoint point{map.originLat - record.y / map.scale,
                           map.originLon - record.x / map.scale};
      // One map unit in degrees, 0.01 at scale 100, used as slack at the area's edges.
      const double unit = 1 / map.scale;
      EXPECT_TRUE(point.lat >= area.south() - unit && point.lat <= area.north() + unit &&
                  point.lon >= area.eastLon() - 2 * unit && point.lon <= area.westLon() + unit)
          << "record " << i + 1 << " lies outside the map's area";
    }
  }
}

// The catalogue entry the station shows for a view: the last that holds it with a margin of
// the range, else the first; and whether its vectors are drawn at that range.
struct Choice {
  // Points into the vector given to choose, so that vector must outlive the Choice.
  const CatalogueEntry* entry;
  bool holds = false;
};
// The loop has no early exit, so a later entry that holds the view replaces an earlier one.
// Differences in degrees become minutes of arc, longitude shrunk by the cosine of the latitude. A
// view one degree north of an entry of size 200 needs 60 + range < 200: range 128 fits, 256 does
// not. The entries must not be empty.
Choice choose(const std::vector<CatalogueEntry>& entries, double lat, double lon, double range) {
  Choice choice{&entries.front()};
  const double cosLat = std::cos(lat / 57.296);
  for (const auto& entry : entries) {
    if (std::fabs(lon - entry.mapLon) * 60 * cosLat + range < entry.mapSize &&
        std::fabs(lat - entry.mapLat) * 60 + range < entry.mapSize)
      choice = {&entry, true};
  }
  return choice;
}
// At scale 200 the first condition is 0.8 < range, so range 1 is drawn and 0.8 is not. ox and oy
// are the screen position of the map's origin: an origin 5 degrees north of the view at range 1
// gives oy = -49800, and the map is left out.
bool vectorsDrawn(const ReadMap& map, double lat, double lon, double range) {
  const double pixelsPerDegree = 10000 / range;
  const double lonFactor = 1.3714286 * std::cos(lat / 57.296);
  const double ox = lonFactor * (pixelsPerDegree * (lon - map.originLon)) + 320;
  const double oy = pixelsPerDegree * (lat - map.originLat) + 200;
  return 160 / map.scale < range && ox > -32000 && oy > -32000;
}

TEST_F(BundledMaps, ZoomingOverTheDemoAreaFindsAMapMeantForEveryRange) {
  // Steps of 0.125 and halvings are exact in binary, so the loops reach 41, 78 and 8 themselves:
  // 25 x 33 positions at 11 ranges.
  for (double lat = 38; lat <= 41.001; lat += 0.125) {
    for (double lon = 74; lon <= 78.001; lon += 0.125) {
      for (double range = 8192; range >= 8; range /= 2) {
        const Choice choice = choose(*entries, lat, lon, range);
        SCOPED_TRACE(::testing::Message() << lat << " N " << lon << " W range " << range << ": "
                                          << choice.entry->mapName);
        EXPECT_TRUE(vectorsDrawn(maps->at(choice.entry->mapName), lat, lon, range));
        // Below the whole world each view is held by a map of at most eight times its range.
        if (range < 8192) {
          EXPECT_TRUE(choice.holds);
          // Together with holds this brackets the size: at range 64 the map must be larger than 64
          // and no larger than 512.
          EXPECT_LE(choice.entry->mapSize, 8 * range);
        }
      }
    }
  }
}

TEST_F(BundledMaps, DefaultViewShowsTheDemoAreaWithItsCoastAndTowns) {
  const auto lines = textLines(*catalogueText);
  const double lat = readNumber(lines.at(0)), lon = readNumber(lines.at(1));
  // Rounds the range down to a power of two: 100 becomes 64, and 64 stays 64.
  const double range = std::exp2(std::floor(std::log2(readNumber(lines.at(2)))));
  EXPECT_TRUE(lat > 38 && lat < 41 && lon > 74 && lon < 78) << lat << " " << lon;
  const ReadMap& map = maps->at(choose(*entries, lat, lon, range).entry->mapName);
  // Vector points and labels that land on the 640x350 screen.
  const double pixelsPerDegree = 10000 / range;
  // At 39 N and range 64 this makes a degree of longitude 156.25 x 1.3714286 x 0.777, about 166.5
  // pixels wide.
  const double lonFactor = 1.3714286 * std::cos(lat / 57.296);
  const auto onScreen = [&](double pointLat, double pointLon) {
    const double x = (lon - pointLon) * pixelsPerDegree * lonFactor + 320;
    const double y = (lat - pointLat) * pixelsPerDegree + 200;
    return x >= 0 && x < 640 && y >= 0 && y < 350;
  };
  int points = 0;
  for (const auto& record : map.records)
    if (!record.marker)
      points +=
          onScreen(map.originLat - record.y / map.scale, map.originLon - record.x / map.scale);
  EXPECT_GT(points, 200);
  std::vector<std::string> shown;
  // A label has its own largest range and is hidden beyond it. readMapFile pads names to 12
  // characters, so the blanks must go before the names are compared.
  for (const auto& label : map.labels)
    if (range <= label.maxRange && onScreen(label.lat, label.lon))
      shown.push_back(rtrim(label.name));
  for (const char* town : {"Baltimore", "Washington", "Philadelphia", "Annapolis", "Dover"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), town), shown.end()) << town;
}

}  // namespace
}  // namespace zeko::mapmaker
