// zeko-export: the DDHHMM stamps resolved to UTC times, one track per callsign, the backup's
// stations as waypoints, and the tool's GPX read back by gpsbabel with the right points.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/gpx.h"
#include "support/test_station.h"

namespace zeko::gpx {
namespace {

// K3ZQN's lines are split by one of W3ZQG, so grouping by callsign shows up as a change of order.
// Each line carries two stamps, and the tests expect the first: 141200, not the 141130 after the
// "@". The last position is south and W3ZQG's is east, to cover both signs, and the lines without
// a position must add nothing.
const char* const HISTORY =
    "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n"
    "W3ZQG     141201 @141202/3830.12N/07615.25E>000/000 object\r\n"
    "K3ZQN     141205 @141131/3906.92N/07650.90W>210/049/Commuting on I-95\r\n"
    "no position in this line\r\n"
    "\r\n"
    "K3ZQN     141210 @141140/3908.50S/07650.90W>210/049/Commuting on I-95\r\n";

// The counts announce one latest record and two position records, followed by the map view. K3ZQN
// is in both lists but has a position only in the second, so it must give one waypoint. The
// quotes, "<" and "&" in the last text need escaping in XML.
const char* const BACKUP =
    " 1             2             0             0 \r\n 38.5  76.25  .125 \r\n"
    "K3ZQN     141200 >x\r\n"
    "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n"
    "W3ZQG     141201 +141202/3830.12N/07615.25W/object <\"club\"> & co\r\n";

TEST(ExportTest, StampsResolveToUtcTimesOfTheMonth) {
  struct Case {
    std::string stamp;
    // The third number is the day of the file's own date, and 0 means none is known, so the
    // stamp's day is taken in the given month as it stands.
    StampMonth month;
    // Hours that the stamp's clock is ahead of UTC, so they are subtracted: 12:00 at -5 becomes
    // 17:00.
    double offset;
    std::string time;  // empty: no time
  };
  // The offset can carry a time over a month or year end: 23:30 on 30 September at -5 is 04:30 on
  // 1 October, and 00:30 on 1 January at +1 is 23:30 on 31 December of the year before. Day 31 in
  // September, and hour 24 with minute 60, give no time.
  const Case cases[] = {
      {"141200", {1996, 9, 0}, 0, "1996-09-14T12:00:00Z"},
      {"141200", {1996, 9, 0}, -5, "1996-09-14T17:00:00Z"},
      {"302330", {1996, 9, 0}, -5, "1996-10-01T04:30:00Z"},
      {"010030", {1997, 1, 0}, 1, "1996-12-31T23:30:00Z"},
      // Against a file's own date, a later day of the month is last month's.
      {"302330", {1996, 9, 14}, 0, "1996-08-30T23:30:00Z"},
      {"141200", {1996, 9, 14}, 0, "1996-09-14T12:00:00Z"},
      {"311200", {1996, 9, 0}, 0, ""},
      {"142460", {1996, 9, 0}, 0, ""},
      {"******", {1996, 9, 0}, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stampTime(c.stamp, c.month, c.offset).value_or(""), c.time) << c.stamp;
}

TEST(ExportTest, OneTrackPerCallsignInTheOrderOfTheLines) {
  Export out;
  addTrackHistory(out, HISTORY, {1996, 9, 0}, 0);
  ASSERT_EQ(out.tracks.size(), 2u);
  EXPECT_EQ(out.tracks[0].name, "K3ZQN");
  ASSERT_EQ(out.tracks[0].points.size(), 3u);
  // Positions are degrees followed by minutes, so 3906.92N is 39 + 6.92 / 60, and west comes out
  // negative.
  EXPECT_NEAR(out.tracks[0].points[1].lat, 39 + 6.92 / 60, 1e-9);
  EXPECT_NEAR(out.tracks[0].points[1].lon, -(76 + 50.9 / 60), 1e-9);
  EXPECT_NEAR(out.tracks[0].points[2].lat, -(39 + 8.5 / 60), 1e-9);
  EXPECT_EQ(out.tracks[0].points[2].time.value_or(""), "1996-09-14T12:10:00Z");
  // East is positive in GPX.
  EXPECT_NEAR(out.tracks[1].points[0].lon, 76 + 15.25 / 60, 1e-9);
}

// GPX allows -180 <= lon < 180: the 180th meridian, from either side, is written as -180.
TEST(ExportTest, LongitudesStayBelow180) {
  Export out;
  addTrackHistory(out,
                  "K1AA      141200 @141130/0100.00N/18000.00W>000/000\r\n"
                  "K1AA      141201 @141130/0100.00N/18000.00E>000/000\r\n"
                  "K1AA      141202 @141130/0100.00N/17959.99E>000/000\r\n",
                  {1996, 9, 0}, 0);
  const std::string gpx = gpxText(out);
  EXPECT_EQ(gpx.find("lon=\"180.000000\""), std::string::npos) << gpx;
  EXPECT_NE(gpx.find("lon=\"-180.000000\""), std::string::npos) << gpx;
  // 179 + 59.99 / 60 is 179.999833 at six decimals, which shows that a value just short of the
  // meridian keeps its sign.
  EXPECT_NE(gpx.find("lon=\"179.999833\""), std::string::npos) << gpx;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> csvRows(const std::filesystem::path& path) {
  std::vector<std::string> rows;
  std::istringstream in(readText(path));
  for (std::string line; std::getline(in, line);) {
    // getline leaves the carriage return of a CR LF ending in place, which would make every
    // comparison of rows fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

TEST(ExportTest, GpsbabelReadsTheToolsGpxBack) {
  const ScratchFolder dir("export");
  // Binary mode keeps the CR LF endings as given, and the temporary stream closes at the end of
  // the statement, before the tool reads the file.
  std::ofstream(dir / "TK141210.HST", std::ios::binary) << HISTORY;
  std::ofstream(dir / "B.BK", std::ios::binary) << BACKUP;
  const std::string gpx = (dir / "out.gpx").string();
  const std::string tool =
      std::string(ZEKO_EXPORT) + " --month 9 --year 1996 --offset -4 --backup " +
      (dir / "B.BK").string() + " " + (dir / "TK141210.HST").string() + " -o " + gpx;
  ASSERT_EQ(std::system(tool.c_str()), 0) << tool;
  const std::string tracks =
      std::string(GPSBABEL) + " -t -i gpx -f " + gpx + " -o unicsv -F " + (dir / "t.csv").string();
  const std::string waypoints =
      std::string(GPSBABEL) + " -w -i gpx -f " + gpx + " -o unicsv -F " + (dir / "w.csv").string();
  ASSERT_EQ(std::system(tracks.c_str()), 0) << readText(gpx);
  ASSERT_EQ(std::system(waypoints.c_str()), 0) << readText(gpx);

  // Points follow track by track, not by time: W3ZQG's 16:01 comes after K3ZQN's 16:10. The offset
  // of -4 turns 12:00 into 16:00, and 3905.92N is 39 + 5.92 / 60 = 39.098667.
  EXPECT_EQ(csvRows(dir / "t.csv"), (std::vector<std::string>{
                                        "No,Latitude,Longitude,Date,Time",
                                        "1,39.098667,-76.848333,1996/09/14,16:00:00",
                                        "2,39.115333,-76.848333,1996/09/14,16:05:00",
                                        "3,-39.141667,-76.848333,1996/09/14,16:10:00",
                                        "4,38.502000,76.254167,1996/09/14,16:01:00",
                                    }));
  // W3ZQG lies west here and east in the tracks because the backup and the history give it
  // different longitudes, so a mix-up of the two sources would show. The doubled quotes are CSV
  // quoting of the plain text.
  EXPECT_EQ(csvRows(dir / "w.csv"),
            (std::vector<std::string>{
                "No,Latitude,Longitude,Name,Description,Symbol,Date,Time",
                "1,39.098667,-76.848333,\"K3ZQN\",\"Commuting on I-95\",\">\",1996/09/14,16:00:00",
                "2,38.502000,-76.254167,\"W3ZQG\",\"object <\"\"club\"\"> & co\",\"/\",1996/09/"
                "14,16:01:00",
            }));
  // The tracks by name, each with its points, and every position exactly the record's minutes.
  const std::string byTrack = std::string(GPSBABEL) + " -t -i gpx -f " + gpx +
                              " -o garmin_txt,utc=0 -F " + (dir / "t.txt").string();
  ASSERT_EQ(std::system(byTrack.c_str()), 0);
  std::vector<std::string> named;
  for (const std::string& row : csvRows(dir / "t.txt")) {
    std::istringstream fields(row);
    std::string kind, field;
    std::getline(fields, kind, '\t');
    std::getline(fields, field, '\t');
    // A Track row opens an entry and the Trackpoint rows below it add their positions to that
    // entry. Other rows, such as headings, match neither kind and are dropped.
    if (kind == "Track") named.push_back(field + ":");
    if (kind == "Trackpoint" && !named.empty()) named.back() += " " + field;
  }
  EXPECT_EQ(named, (std::vector<std::string>{
                       "K3ZQN: N39 05.920 W76 50.900 N39 06.920 W76 50.900 S39 08.500 W76 50.900",
                       "W3ZQG: N38 30.120 E76 15.250",
                   }));
}

}  // namespace
}  // namespace zeko::gpx
