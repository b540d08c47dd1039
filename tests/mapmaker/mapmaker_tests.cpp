// The map maker: GMT line data and place names in, a map file the station reads back with the
// right points, pen markers, colours and labels, inside its record limits; catalogue entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "map/map_file.h"
#include "mapmaker/catalogue.h"
#include "mapmaker/gmt_lines.h"
#include "mapmaker/map_file_reader.h"
#include "mapmaker/map_maker.h"
#include "mapmaker/simplify.h"
#include "mapmaker/text_lines.h"

namespace zeko::mapmaker {
namespace {

using testing::ReadMap;
using testing::readMapFile;

// A coastline in two pieces that meet, with the header lines GDAL writes and a comment, and
// a border written with commas.
constexpr const char* COAST = R"(# @VGMT1.0 @GLINESTRING
# @R-77/-75/38/40
# FEATURE_DATA
> Shore Bin # 1, Level 1
-76.50	39.00
-76.40	39.10
-76.30	39.05
> Shore Bin # 2, Level 1
# the second piece starts where the first ends
-76.30	39.05
-76.20	39.20
)";
// A straight north-south line at 76.6 W, well inside the area of smallRequest, so clipping leaves
// both its points alone.
constexpr const char* BORDER = ">\n-76.6,38.8\n-76.6,39.4\n";

// Valid for a point record only: a marker's y holds its m, not a coordinate. The result is exact
// to the rounding of the written units, hence the tolerance of 1 / scale degrees in the tests.
GeoPoint pointOf(const ReadMap& map, std::size_t record) {
  return {map.originLat - map.records[record].y / map.scale,
          map.originLon - map.records[record].x / map.scale};
}

// Goes through the file text, so a test that uses it covers the writing as well as the making.
// Tests that need the chosen tolerance call makeMap themselves.
ReadMap written(const MapRequest& request) {
  return readMapFile(mapFileText(makeMap(request)));
}

// The base request that several tests alter. The area reaches 30 nautical miles, half a degree of
// latitude, from its centre, so it spans 38.6 to 39.6 N.
MapRequest smallRequest() {
  MapRequest request;
  request.title = "Upper bay";
  request.area = MapArea(39.1, 76.4, 30);
  request.classes = {{11, readGmtLines(COAST)}, {6, readGmtLines(BORDER)}};
  // The list mixes in a comment and a blank line, a name longer than the 12 characters a label
  // keeps, and a place far outside the area.
  request.places = readPlaces(
      "# towns\nAnnapolis,38.9784,76.4922,64\n\nChesapeake Beach,38.6857,76.5341,16\n"
      "Far Away,45,100,512\n");
  // So small a tolerance that simplification drops none of the few input points, which lets the
  // tests count records exactly.
  request.minToleranceNm = 0.001;
  return request;
}

TEST(MapMaker, SmallInputReadsBackWithItsPointsMarkersColoursAndLabels) {
  const std::string text = mapFileText(makeMap(smallRequest()));
  const ReadMap map = readMapFile(text);
  ASSERT_TRUE(map.faults.empty()) << map.faults.front();
  ASSERT_TRUE(map.closed);
  // marker, the joined coastline, marker, the border, closing marker
  ASSERT_EQ(map.records.size(), 9u);
  // The pieces have three and two points and share one, so joining them leaves four.
  const double coast[][2] = {{39.0, 76.5}, {39.1, 76.4}, {39.05, 76.3}, {39.2, 76.2}};
  EXPECT_TRUE(map.records[0].marker);
  EXPECT_EQ(map.records[0].colour, 11);
  for (int i = 0; i < 4; ++i) {
    // The marker check comes first because pointOf gives a meaningless position for a marker.
    ASSERT_FALSE(map.records[1 + i].marker);
    EXPECT_NEAR(pointOf(map, 1 + i).lat, coast[i][0], 1 / map.scale);
    EXPECT_NEAR(pointOf(map, 1 + i).lon, coast[i][1], 1 / map.scale);
  }
  EXPECT_TRUE(map.records[5].marker);
  EXPECT_EQ(map.records[5].colour, 6);
  EXPECT_NEAR(pointOf(map, 6).lat, 38.8, 1 / map.scale);
  EXPECT_NEAR(pointOf(map, 7).lon, 76.6, 1 / map.scale);
  EXPECT_EQ(map.records[8].y, -1);
  for (const auto& record : map.records) {
    EXPECT_LE(std::fabs(record.x), INT16_MAX);
    EXPECT_LE(std::fabs(record.y), INT16_MAX);
  }

  // Far Away, at 45 N 100 W, lies outside the area and is left out.
  ASSERT_EQ(map.labels.size(), 2u);
  EXPECT_EQ(map.labels[0].name, "Annapolis   ");
  EXPECT_NEAR(map.labels[0].lat, 38.9784, 1e-6);
  EXPECT_NEAR(map.labels[0].lon, 76.4922, 1e-6);
  EXPECT_EQ(map.labels[0].maxRange, 64);
  // Chesapeake Beach is cut after 12 characters, the blank included.
  EXPECT_EQ(map.labels[1].name, "Chesapeake B");

  // The station's own loader takes the same records and labels into a slot.
  const auto slot = std::make_unique<MapSlot>();
  ASSERT_TRUE(parseMapFile(text, 1, *slot));
  EXPECT_EQ(slot->slotOriginLat, map.originLat);
  EXPECT_EQ(slot->slotScale, map.scale);
  ASSERT_EQ(slot->slotPointCount, 9);
  // The slot counts its points from 1, the reader's records from 0.
  for (int i = 1; i <= 9; ++i) {
    const auto& record = map.records[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(slot->points[static_cast<std::size_t>(i)].x, record.x) << i;
    // For a marker the slot holds the colour in y, where the reader's record keeps m.
    EXPECT_EQ(slot->points[static_cast<std::size_t>(i)].y, record.marker ? record.colour : record.y)
        << i;
  }
  ASSERT_EQ(slot->slotLabelCount, 2);
  EXPECT_EQ(slot->labels[1].name, "Annapolis   ");
  EXPECT_EQ(slot->labels[2].maxRange, 16);
}

TEST(MapMaker, ClipsAtTheAreaEdgeAndStartsANewPolylineWhereTheLineComesBack) {
  MapRequest request = smallRequest();
  const MapArea& area = request.area;
  // Up across the north edge and back, then a line wholly outside.
  request.classes = {
      {11, {{{39.5, 76.4}, {39.9, 76.3}, {39.5, 76.2}}, {{40.0, 76.4}, {40.1, 76.3}}}}};
  // Seven records: a marker, the start and the north edge crossing, a second marker, the other
  // crossing and the end, then the closing marker. The line wholly outside leaves no marker
  // behind.
  const ReadMap map = written(request);
  ASSERT_TRUE(map.faults.empty()) << map.faults.front();
  ASSERT_EQ(map.records.size(), 7u);
  EXPECT_TRUE(map.records[0].marker);
  EXPECT_TRUE(map.records[3].marker);
  EXPECT_TRUE(map.records[6].marker);
  for (std::size_t edge : {2u, 4u})
    EXPECT_NEAR(pointOf(map, edge).lat, area.north(), 1 / map.scale);
  // The north edge is at 39.6, a quarter of the way from 39.5 to 39.9, so the longitude has moved
  // a quarter of the way from 76.4 to 76.3. The way back crosses at 76.225 by the same reckoning.
  EXPECT_NEAR(pointOf(map, 2).lon, 76.375, 1 / map.scale);
  EXPECT_NEAR(pointOf(map, 4).lon, 76.225, 1 / map.scale);
}

// A record with x = 0 is read as a marker, so a point written that way would lift the pen and
// change the colour instead of extending the line.
TEST(MapMaker, NeverWritesAPointWithXZero) {
  MapRequest request = smallRequest();
  const MapProjection projection = MapProjection::forArea(request.area);
  // Along the east edge, where x rounds to 0.
  const double edge = projection.originLon + 0.4 / projection.scale;
  request.classes = {{11, {{{38.9, edge}, {39.3, edge}}}}};
  const ReadMap map = written(request);
  ASSERT_EQ(map.records.size(), 4u);
  EXPECT_EQ(map.records[1].x, -1);
  EXPECT_EQ(map.records[2].x, -1);
  EXPECT_FALSE(map.records[1].marker);
}

// Deterministic values in [0, 1).
double noise(std::uint32_t& state) {
  // Unsigned arithmetic wraps modulo 2 to the 32nd, so the sequence is the same on each run from a
  // given state. Each call advances the caller's state, so adding or reordering calls changes all
  // the data that follows.
  state = state * 1664525u + 1013904223u;
  // Keeps the upper 24 bits and divides by 2 to the 24th, so 1 is never reached.
  return (state >> 8) / 16777216.0;
}

// Distance in nautical miles from the point to the nearest segment of the polyline.
double distanceToPolyline(GeoPoint p, const std::vector<GeoPoint>& line, double nmPerLon) {
  // Stays the result for a polyline of fewer than two points, so callers must check the length
  // first.
  double best = 1e9;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double ax = line[i - 1].lon * nmPerLon, ay = line[i - 1].lat * 60;
    // The segment's end and the point are taken relative to its start, all in nautical miles on a
    // flat plane.
    const double bx = line[i].lon * nmPerLon - ax, by = line[i].lat * 60 - ay;
    const double px = p.lon * nmPerLon - ax, py = p.lat * 60 - ay;
    // The share of the way along the segment where the point projects, held to the segment's ends.
    // The tiny term avoids dividing zero by zero when both ends coincide.
    const double t = std::clamp((px * bx + py * by) / (bx * bx + by * by + 1e-18), 0.0, 1.0);
    best = std::min(best, std::hypot(px - t * bx, py - t * by));
  }
  return best;
}

TEST(MapMaker, LargeInputIsSimplifiedToFitTheRecordsWhileKeepingItsShape) {
  MapRequest request;
  request.area = MapArea(39.5, 76, 50);
  const MapArea& area = request.area;
  std::uint32_t state = 7;
  // A ragged coastline of 20000 points across the area, 3000 tiny islands and 300 rivers.
  GeoLine coast;
  for (int i = 0; i < 20000; ++i) {
    const double t = i / 20000.0;
    // Runs from the west edge almost to the east edge; longitudes are positive west, so they fall
    // as t grows.
    coast.push_back({39.5 + 0.3 * std::sin(t * 40) + 0.02 * noise(state),
                     area.westLon() - t * (area.westLon() - area.eastLon())});
  }
  std::vector<GeoLine> islands, rivers;
  for (int i = 0; i < 3000; ++i) {
    const GeoPoint at{39 + noise(state), 75.3 + 1.4 * noise(state)};
    // A triangle closed by repeating its first point.
    islands.push_back({at, {at.lat + 0.002, at.lon}, {at.lat, at.lon + 0.002}, at});
  }
  for (int i = 0; i < 300; ++i) {
    GeoLine river{{38.8 + 1.4 * noise(state), 75.3 + 1.4 * noise(state)}};
    for (int j = 0; j < 30; ++j)
      river.push_back({river.back().lat + 0.01 * noise(state), river.back().lon + 0.01});
    rivers.push_back(river);
  }
  // The coast is listed first because the check below takes the records after the first marker to
  // be the coast. Its latitudes stay inside the area, so it is not cut into several polylines.
  request.classes = {{11, {coast}}, {11, islands}, {11, rivers, 2}};

  for (int limit : {1000, 200}) {
    // The same input is made twice; the tighter limit forces a coarser result, which must still
    // use at least 180 of 200 records.
    request.maxRecords = limit;
    const MapFile made = makeMap(request);
    const ReadMap map = readMapFile(mapFileText(made));
    ASSERT_TRUE(map.faults.empty()) << map.faults.front();
    ASSERT_TRUE(map.closed);
    EXPECT_LE(static_cast<int>(map.records.size()), limit);
    // The finest detail that fits: close to the limit, not far below it.
    EXPECT_GE(static_cast<int>(map.records.size()), limit * 9 / 10);
    EXPECT_GT(made.toleranceNm, area.sizeNm() / 2000);

    // The coastline is the first polyline; every one of its points stays within the tolerance
    // (and the rounding to vector units) of what was written.
    std::vector<GeoPoint> written;
    for (std::size_t i = 1; i < map.records.size() && !map.records[i].marker; ++i)
      written.push_back(pointOf(map, i));
    ASSERT_GE(written.size(), 2u);
    double worst = 0;
    for (GeoPoint p : coast)
      worst = std::max(worst, distanceToPolyline(p, written, area.nmPerLonDegree()));
    // Beyond the tolerance, two vector units are allowed for rounding; one unit is 1 / scale
    // degrees, or 60 / scale nautical miles of latitude.
    EXPECT_LE(worst, made.toleranceNm + 2 * 60 / map.scale);
    for (const auto& record : map.records) EXPECT_TRUE(record.marker || record.x != 0);
  }
}

TEST(MapMakerSimplify, ANarrowInletGoesBeforeABroadBayOfTheSameDepth) {
  // A straight coast along 39 N (at the equator's scale: a degree is 60 nm both ways) with an
  // inlet 0.1 nm wide and a bay 10 nm wide, both 5 nm deep.
  const GroundScale ground{60};
  // Takes miles east and north of 39 N 76 W; x is subtracted because longitude is positive west.
  const auto at = [](double xNm, double yNm) { return GeoPoint{39 + yNm / 60, 76 - xNm / 60}; };
  const GeoLine coast{at(0, 0),  at(10, 0), at(10.05, 5), at(10.1, 0),
                      at(20, 0), at(25, 5), at(30, 0),    at(40, 0)};
  // Both features are deeper than the tolerance of 2, so a rule that looked at depth alone would
  // treat them alike. Their areas differ a hundredfold: 0.25 against 25 square miles.
  const GeoLine simplified = simplifyLine(coast, 2, ground);
  // Exact comparison works because a kept point is expected unchanged from the input, not
  // recomputed.
  const auto has = [&](GeoPoint p) {
    return std::any_of(simplified.begin(), simplified.end(),
                       [&](GeoPoint q) { return q.lat == p.lat && q.lon == p.lon; });
  };
  EXPECT_FALSE(has(at(10.05, 5))) << "the inlet's head stayed";
  EXPECT_TRUE(has(at(25, 5))) << "the bay was flattened";
  EXPECT_TRUE(has(at(0, 0)) && has(at(40, 0)));
}

TEST(MapMakerSimplify, AClosedLineKeepsItsSize) {
  // An island 10 nm across drawn with 40 points, its two ends the same point.
  const GroundScale ground{60};
  GeoLine island;
  for (int i = 0; i <= 40; ++i) {
    // The remainder makes the last point use angle 0 again, so it equals the first exactly; the
    // sine of a computed full turn would not be quite 0.
    const double angle = 2 * M_PI * (i % 40) / 40;
    island.push_back({39 + 5 * std::sin(angle) / 60, 76 + 5 * std::cos(angle) / 60});
  }
  const GeoLine simplified = simplifyLine(island, 3, ground);
  EXPECT_LT(simplified.size(), island.size());
  // Four points are the least that enclose an area: a triangle and its repeated first point.
  EXPECT_GE(simplified.size(), 4u);
  // Guards against a closed line collapsing or shrinking, which keeping the shared end point alone
  // would not prevent.
  EXPECT_NEAR(extentNm(simplified, ground), 10, 1);
}

TEST(MapMaker, KeepsTheNinetyNinePlacesWithTheLargestRangesInListOrder) {
  MapRequest request = smallRequest();
  request.places.clear();
  // Every third town, from 0 to 147, gets range 64 and the other 100 get 8. The comma in each name
  // must be gone from the label, since commas separate the items of a label line.
  for (int i = 0; i < 150; ++i)
    request.places.push_back(
        {"Town, " + std::to_string(i), 39 + i * 0.001, 76.4, i % 3 ? 8.0 : 64.0});
  const MapFile map = makeMap(request);
  ASSERT_EQ(map.labels.size(), 99u);
  // All 50 towns of range 64, then the first 49 of range 8, in the order of the list.
  EXPECT_EQ(map.labels[0].name, "Town 0");
  EXPECT_EQ(map.labels[1].name, "Town 1");
  // The 49 kept towns of range 8 end at Town 73, so the last label is the last town of range 64.
  // Sorting by range would have put a short-range town here.
  EXPECT_EQ(map.labels[98].name, "Town 147");
  int wide = 0;
  for (const auto& label : map.labels) wide += label.maxRange == 64;
  EXPECT_EQ(wide, 50);
}

TEST(MapMaker, WrapsLongitudesAroundTheAreaAndCutsLinesAtItsSeam) {
  // GMT writes 179 E and 179 W: two degrees apart across the date line.
  const auto lines = readGmtLines("179 -10\n-179 -10\n");
  MapRequest request;
  request.classes = {{11, lines}};
  request.minToleranceNm = 0.001;

  // Centred on the date line, the area turns 179 E into 181 west, next to 179, so the line stays a
  // short one of two degrees.
  request.area = MapArea(-10, 180, 300);
  ReadMap map = written(request);
  ASSERT_EQ(map.records.size(), 4u);
  EXPECT_NEAR(pointOf(map, 1).lon, 181, 1 / map.scale);
  EXPECT_NEAR(pointOf(map, 2).lon, 179, 1 / map.scale);

  // With the area centred on 0 its seam is the date line, and joining the two ends would draw a
  // stroke across the whole map.
  request.area = MapArea(0, 0, 10800);
  map = written(request);
  EXPECT_EQ(map.records.size(), 1u);  // only the closing marker: the line crosses the seam
}

TEST(MapMakerArea, GmtRegionReachesBeyondTheAreaSoThatGmtsOwnCutsFallOutside) {
  const MapArea bay(39.5, 76, 60);  // 38.5 to 40.5 north, about 74.7 to 77.3 west
  double west = 0, east = 0, south = 0, north = 0;
  ASSERT_EQ(std::sscanf(bay.gmtRegion().c_str(), "-R%lf/%lf/%lf/%lf", &west, &east, &south, &north),
            4);
  // The region is in east-positive degrees, in the order west, east, south, north, so the area's
  // longitudes change sign for the comparison.
  EXPECT_LT(west, -bay.westLon());
  EXPECT_GT(east, -bay.eastLon());
  EXPECT_LT(south, bay.south());
  EXPECT_GT(north, bay.north());
  // The margin has an upper bound too: less than a fifth of the area's width in all.
  EXPECT_LT(east - west, 1.2 * (bay.westLon() - bay.eastLon()));
  // The whole world gets no margin, since there is nothing beyond it.
  EXPECT_EQ(MapArea(0, 0, 10800).gmtRegion(), "-R-180/180/-90/90");
}

TEST(MapMakerGmtLines, ReadsSegmentsCommentsAndSeparatorsAsGmtAndGdalWriteThem) {
  const auto lines = readGmtLines(
      "# @VGMT1.0 @GLINESTRING\n> -Z1\n10 20\n10.5\t20.5\t99\n"
      "NaN NaN\n11,21\r\n\n# comment\n12 22\n>\n> second header\n-1.5e1 +3\n");
  // The NaN record splits the first segment in two, while the blank line and the comment do not.
  // Two headers in a row add no empty line, and a lone point is still returned.
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0].size(), 2u);
  EXPECT_EQ(lines[0][1].lat, 20.5);
  EXPECT_EQ(lines[0][1].lon, -10.5);  // east positive in, west positive out
  ASSERT_EQ(lines[1].size(), 2u);
  EXPECT_EQ(lines[1][0].lon, -11);
  EXPECT_EQ(lines[2][0].lon, 15);
  EXPECT_EQ(lines[2][0].lat, 3);

  try {
    readGmtLines("> one\n10 20\n10 north\n");
    FAIL() << "a record that is not two numbers must stop the reading";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
  }
  // A latitude beyond 90 is refused even though both items are numbers.
  EXPECT_THROW(readGmtLines("10 95\n"), std::runtime_error);
}

TEST(MapMakerPlaces, BadLinesStopTheReadingWithTheirNumber) {
  // In turn: a missing range, a range that is not a number, an empty name and a latitude beyond
  // 90. The comment put before each makes the bad line the second, so comments must be counted
  // too.
  for (const char* bad :
       {"Dover,39.16,75.52\n", "Dover,39.16,75.52,far\n", ",39,75,8\n", "Dover,91,75,8\n"}) {
    try {
      readPlaces(std::string("# list\n") + bad);
      FAIL() << bad;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
  }
}

// The head and entries of a catalogue as the station reads them.
struct ReadCatalogue {
  double lat, lon, range, zulu;
  std::vector<CatalogueEntry> entries;
};
// Needs the four head lines; at() throws if the text is shorter.
ReadCatalogue readCatalogue(const std::string& text) {
  const auto lines = textLines(text);
  return {readNumber(lines.at(0)), readNumber(lines.at(1)), readNumber(lines.at(2)),
          readNumber(lines.at(3)), readCatalogueEntries(text)};
}

TEST(MapMakerCatalogue, NewCatalogueTakesEntriesAndReplacesAMapOfTheSameName) {
  std::string text = newCatalogueText({39.3, 76.2, 64, -5});
  text = withCatalogueEntry(text, {"WORLD.map", 0, 0, 10800});
  text = withCatalogueEntry(text, {"BAY.map", 39.5, 76, 170});
  // A line that starts with an asterisk is not an entry, so the catalogue still has two below.
  text += "*OLD.map,1,2,3\n";
  // Differs from BAY.map in case only, so it must replace that entry in its place and bring its
  // own spelling.
  text = withCatalogueEntry(text, {"bay.MAP", 39.25, 76.125, 100});

  const ReadCatalogue catalogue = readCatalogue(text);
  EXPECT_EQ(catalogue.lat, 39.3);
  EXPECT_EQ(catalogue.lon, 76.2);
  EXPECT_EQ(catalogue.range, 64);
  EXPECT_EQ(catalogue.zulu, -5);
  ASSERT_EQ(catalogue.entries.size(), 2u);
  EXPECT_EQ(catalogue.entries[0].mapName, "WORLD.map");
  EXPECT_EQ(catalogue.entries[0].mapSize, 10800);
  EXPECT_EQ(catalogue.entries[1].mapName, "bay.MAP");
  EXPECT_EQ(catalogue.entries[1].mapLat, 39.25);
  EXPECT_EQ(catalogue.entries[1].mapLon, 76.125);
  EXPECT_EQ(catalogue.entries[1].mapSize, 100);
  // Checks the text itself: the entries directly follow the begin line, in order, with no trace of
  // the replaced one between them.
  EXPECT_NE(text.find("\n* BEGIN *\nWORLD.map,0,0,10800\nbay.MAP,39.25,76.125,100\n"),
            std::string::npos)
      << text;
}

TEST(MapMakerCatalogue, RefusesWhatTheStationCouldNotRead) {
  EXPECT_THROW(withCatalogueEntry("1\n2\n3\n4\nno begin line\n", {"A.map", 1, 2, 3}),
               std::runtime_error);
  const std::string empty = newCatalogueText({});
  // An empty name, a leading asterisk that would hide the entry, a comma that would split the
  // name, and a leading blank that reading would strip.
  for (const char* name : {"", "*A.map", "A,B.map", " A.map"})
    EXPECT_THROW(withCatalogueEntry(empty, {name, 1, 2, 3}), std::invalid_argument) << name;

  std::string full = empty;
  for (int i = 0; i < MAX_CATALOGUE_INDEX; ++i)
    full = withCatalogueEntry(full, {"M" + std::to_string(i) + ".map", 1, 2, 3});
  EXPECT_THROW(withCatalogueEntry(full, {"ONEMORE.map", 1, 2, 3}), std::runtime_error);
  // Replacing an entry does not raise the count, so it must still work when the catalogue is full.
  EXPECT_NO_THROW(withCatalogueEntry(full, {"M5.map", 4, 5, 6}));
}

}  // namespace
}  // namespace zeko::mapmaker
