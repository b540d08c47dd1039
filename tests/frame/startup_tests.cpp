// Start-up: the configuration file the command line selects, the display geometry on EGA and
// CGA, the video fall-backs and the own station's on-line status.
#include <gtest/gtest.h>

#include "console/utilities.h"
#include "frame/config.h"
#include "frame/startup.h"
#include "support/test_station.h"

namespace zeko {
namespace {

TEST(StartUp, CommandLineSelectsTheConfigurationFile) {
  struct Case {
    const char* commandLine;
    const char* fileName;
  } cases[] = {
      {"", "\\CFIG214.ZEK"},         {"/gps", "\\CFIG214.gps"},    {"/HF", "\\CFIG214.HF"},
      {"x /MOB y", "\\CFIG214.MOB"}, {"/HF /GPS", "\\CFIG214.HF"}, {"/GPSX", "\\CFIG214.GPS"},
      {"/", "\\CFIG214."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(configFileNameFrom(c.commandLine), c.fileName) << c.commandLine;
}

// A map catalogue of one map, which start-up cannot do without.
void writeCatalogue(TestStation& t) {
  t.files.write("MAPLIST.map",
                " 39\r\n 76.5\r\n 64\r\n-5\r\n* BEGIN *\r\nAREA.map,39,76.5,300\r\n");
}

class StartUpFixture : public ::testing::Test {
 protected:
  // A configuration file for a station with no TNC and no sensor, so start-up asks nothing.
  static void writeConfig(TestStation& t) {
    writeCatalogue(t);
    t.files.write("\\CFIG214.ZEK",
                  "N0ZEK     141200 @141200/3900.00N/07630.00W-\r\nNONE\r\nTNC\r\n 0 \r\n9600\r\n"
                  " 0 \r\n 39 \r\n 76.5 \r\n 64 \r\n\r\nRELAY,WIDE\r\n\r\n 0 \r\n 0 \r\nNONE\r\n"
                  "4800\r\n 0 \r\n 0 \r\n 0 \r\n 60 \r\n 300 \r\n 0 \r\n 0 \r\n");
  }
  void writeConfig() { writeConfig(t); }
  TestStation t;
};

TEST_F(StartUpFixture, EgaGeometryAndTheSuspendedLine) {
  writeConfig();
  startUpSequence(t.s);
  const Geometry& g = t.s.geometry;
  EXPECT_EQ(g.videoKind, "EGA");
  EXPECT_EQ(t.screen.height(), 350);
  EXPECT_EQ(g.rowHeight, 14);
  EXPECT_EQ(g.mapCentreY, 200);
  EXPECT_EQ(g.ROW23_TOP, 308);
  EXPECT_EQ(g.ROW25_BOTTOM, 349);
}

TEST_F(StartUpFixture, CgaFallBacksAndPromptsStillEncloseRow23) {
  struct Case {
    bool refuseCga16;
    VideoMode mode;
    int cgaFallback;
  } cases[] = {{false, VideoMode::CGA_640X200_16, 0}, {true, VideoMode::CGA_640X200_2, ON}};
  for (const auto& c : cases) {
    TestStation station;
    writeConfig(station);
    station.screen.refuseModes(true, c.refuseCga16);
    startUpSequence(station.s);
    const Geometry& g = station.s.geometry;
    EXPECT_EQ(g.videoKind, "CGA");
    EXPECT_EQ(station.screen.mode(), c.mode);
    EXPECT_EQ(g.cgaFallback, c.cgaFallback);
    EXPECT_EQ(g.mapCentreY, 100);
    EXPECT_EQ(g.rowHeight, 8);
    EXPECT_DOUBLE_EQ(g.yScale, 0.5);
    openPrompt(station.s);
    // Text row 23 is pixel lines 176..183; the box runs just outside them.
    const int inside = c.refuseCga16 ? 15 : 11;
    EXPECT_EQ(station.screen.point(320, 175), inside);
    EXPECT_EQ(station.screen.point(320, 184), inside);
    EXPECT_NE(station.screen.point(320, 180), inside);
  }
}

TEST_F(StartUpFixture, OwnStationIsOnLineWhetherConfiguredOrAsked) {
  writeConfig();
  startUpSequence(t.s);
  EXPECT_EQ(t.s.settings.myCall, "N0ZEK");
  EXPECT_EQ(t.s.tables.LatestList[0].trimmedText(), "N0ZEK     141200 @141200/ZEKO 3.06 on line.");
  EXPECT_EQ(t.s.settings.viaPath, "RELAY,WIDE");
  EXPECT_EQ(t.s.map.homeRange, 64);
  EXPECT_EQ(t.s.transmit.startupQueriesLeft, 2);
}

TEST_F(StartUpFixture, WithoutTheCatalogueTheStationNamesItAndEnds) {
  writeConfig();
  t.files.remove("MAPLIST.map");
  const double started = t.s.timer();
  try {
    startUpSequence(t.s);
    FAIL() << "start-up went on without its map catalogue";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(t.row(1).substr(59), "MAPLIST.map-NotFound");
  // The message stays long enough to be read before the program ends.
  EXPECT_GE(t.s.timer() - started, 3);
}

TEST(StartUpChannels, EachPortIsOpenedOnItsOwnAndOnlyWhenConfigured) {
  struct Case {
    const char* tncPort;
    const char* tncPresent;
    const char* gpsPort;
    bool tncOpen, sensorOpen;
  } cases[] = {
      // No TNC and no sensor: neither channel is opened.
      {"NONE", " 0 ", " 0 ", false, false},
      {"COM1:", "-1 ", " 0 ", true, false},
      // A TNC port that cannot be opened still lets the GPS port open.
      {"COM3:", "-1 ", "-1 ", false, true},
  };
  for (const auto& c : cases) {
    TestStation t;
    t.s.channels.tnc.reset();
    t.s.channels.sensor.reset();
    writeCatalogue(t);
    t.files.write("\\CFIG214.ZEK",
                  std::string("N0ZEK     141200 @141200/3900.00N/07630.00W-\r\n") + c.tncPort +
                      "\r\nTNC\r\n" + c.tncPresent +
                      "\r\n9600\r\n 0 \r\n 39 \r\n 76.5 \r\n 64 \r\n\r\nRELAY\r\n\r\n"
                      " 0 \r\n" +
                      c.gpsPort +
                      "\r\nCOM2:\r\n4800\r\n 0 \r\n 0 \r\n 0 \r\n 60 \r\n 300 \r\n"
                      " 0 \r\n 0 \r\n");
    startUpSequence(t.s);
    EXPECT_EQ(t.s.channels.tnc != nullptr, c.tncOpen) << c.tncPort;
    EXPECT_EQ(t.s.channels.sensor != nullptr, c.sensorOpen) << c.tncPort;
  }
}

}  // namespace
}  // namespace zeko
