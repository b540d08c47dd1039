// The configuration file: what a save writes is what the next start reads, and a damaged file
// keeps the settings it does not reach.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "console/error_trap.h"
#include "core/text.h"
#include "frame/config.h"
#include "host/disk_files.h"
#include "support/test_station.h"

namespace zeko {
namespace {

void configureMobile(State& s) {
  s.tables.PositList[0] =
      StationRecord("N0ZEK-9   141200 @141200/3915.50N/07636.25W>090/045Mobile");
  Settings& set = s.settings;
  set.tncPortName = "COM2:";
  set.tncPresent = ON;
  set.tncBaud = "4800";
  set.viaPath = "RELAY,WIDE,GATE";
  set.hfBand = ON;
  set.gpsPort = ON;
  set.sensorPortName = "COM1:";
  set.sensorBaud = "4800";
  set.sensorReadPeriod = 12.5;
  set.sensorPosPeriod = 600;
  set.clockIsZulu = ON;
  s.map.mapCentreLat = 39.25;
  s.map.mapCentreLon = -0.75;
  s.map.viewRange = 0.125;
}

TEST(Config, SavedFileHasTheTwentyThreeLinesAndLoadsBackTheSame) {
  TestStation saved;
  configureMobile(saved.s);
  const std::string text = configFileText(saved.s);
  EXPECT_EQ(text,
            "N0ZEK-9   141200 @141200/3915.50N/07636.25W>090/045Mobile\r\nCOM2:\r\nTNC\r\n-1 \r\n"
            "4800\r\n 0 \r\n 39.25 \r\n-.75 \r\n .125 \r\n\r\nRELAY,WIDE,GATE\r\n\r\n-1 \r\n"
            "-1 \r\nCOM1:\r\n4800\r\n 0 \r\n 0 \r\n 0 \r\n 12.5 \r\n 600 \r\n 0 \r\n-1 \r\n");

  TestStation loaded;
  loaded.files.write("\\CFIG214.ZEK", text);
  loaded.s.frame.dayTimeStamp = "151530";
  EXPECT_TRUE(loadConfig(loaded.s));
  const Settings& set = loaded.s.settings;
  EXPECT_EQ(loaded.s.tables.PositList[0].trimmedText(),
            "N0ZEK-9   151530 @141200/3915.50N/07636.25W>090/045Mobile");
  EXPECT_EQ(set.ownCall9, "N0ZEK-9  ");
  EXPECT_EQ(set.viaPath, "RELAY,WIDE,GATE");
  EXPECT_EQ(set.tncPortName, "COM2:");
  EXPECT_EQ(set.tncBaud, "4800");
  EXPECT_EQ(set.tncPresent, ON);
  EXPECT_EQ(set.hfBand, ON);
  EXPECT_EQ(set.gpsPort, ON);
  EXPECT_EQ(set.sensorPortName, "COM1:");
  EXPECT_DOUBLE_EQ(set.sensorReadPeriod, 12.5);
  EXPECT_DOUBLE_EQ(set.sensorPosPeriod, 600);
  EXPECT_EQ(set.clockIsZulu, ON);
  EXPECT_DOUBLE_EQ(loaded.s.map.mapCentreLon, -0.75);
  EXPECT_DOUBLE_EQ(loaded.s.map.viewRange, 0.125);
  EXPECT_EQ(configFileText(loaded.s), text.substr(0, 10) + "151530" + text.substr(16));
}

TEST(Config, AMissingFileIsNotReadAndIsReportedNotFound) {
  TestStation t;
  EXPECT_FALSE(loadConfig(t.s));
  EXPECT_EQ(t.s.frame.lastErrorNumber, 53);
  EXPECT_NE(t.row(1).find("\\CFIG214.ZEK-NotFound"), std::string::npos);
}

TEST(Config, FileEndingBeforeTheTncLinesLeavesTheErrorForTheQuestions) {
  for (const char* contents :
       {"", "K9ABC\r\n", "K9ABC\r\nCOM1:\r\nTNC\r\n", "K9ABC\r\nCOM1:\r\nTNC\r\n-1\r\n"}) {
    TestStation t;
    t.files.write("\\CFIG214.ZEK", contents);
    EXPECT_FALSE(loadConfig(t.s)) << contents;
    EXPECT_EQ(t.s.frame.lastErrorNumber, 62) << contents;
  }
}

TEST(Config, QuestionnaireAnswersLoseTheirBlanks) {
  TestStation t;
  // Every answer typed with blanks around it.
  for (const char* answer : {" n0zek ", " 2 ", " 4800 ", " h", " n ", " z "}) {
    for (const char* c = answer; *c != 0; ++c) t.keyboard.press(std::string(1, *c));
    t.keyboard.press("\r");
  }
  runQuestionnaire(t.s);
  const Settings& set = t.s.settings;
  EXPECT_EQ(set.ownCall9, "N0ZEK    ");
  EXPECT_EQ(t.s.tables.PositList[0].callsign(), "N0ZEK    ");
  EXPECT_EQ(set.tncPortName, "COM2:");
  EXPECT_EQ(set.tncBaud, "4800");
  EXPECT_EQ(set.hfBand, ON);
  EXPECT_EQ(set.sensorPortName, "NONE");
  EXPECT_EQ(set.clockIsZulu, ON);
}

TEST(Config, TruncatedOrJunkFileKeepsWhatItDoesNotReach) {
  struct Case {
    const char* contents;
    const char* viaPath;
    double range;
    double readPeriod;
  } cases[] = {
      // Ends after the range: the path and every later setting keep their values.
      {"K9ABC     141200 @141200/3900.00N/07600.00W-\r\nCOM1:\r\nTNC\r\n-1\r\n9600\r\n0\r\n"
       "39\r\n76\r\n32\r\n",
       "RELAY", 32, 60},
      // Junk in the number lines reads as 0; a long line is read whole.
      {"K9ABC\r\nCOM1:\r\nTNC\r\njunk\r\n9600\r\nx\r\n39\r\n76\r\nabc\r\n\r\n"
       "WIDE"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n",
       "WIDExxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0,
       60},
      // Switches that no whole number holds: a huge value and a fraction are simply on.
      {"K9ABC\r\nCOM1:\r\nTNC\r\n-1E38\r\n9600\r\n.5\r\n", "RELAY", 0, 60},
  };
  for (const auto& c : cases) {
    TestStation t;
    t.files.write("\\CFIG214.ZEK", c.contents);
    EXPECT_TRUE(loadConfig(t.s)) << c.contents;
    EXPECT_EQ(t.s.settings.viaPath, c.viaPath);
    EXPECT_DOUBLE_EQ(t.s.map.viewRange, c.range);
    EXPECT_DOUBLE_EQ(t.s.settings.sensorReadPeriod, c.readPeriod);
  }
  TestStation t;
  t.files.write("\\CFIG214.ZEK", cases[2].contents);
  loadConfig(t.s);
  EXPECT_EQ(t.s.settings.tncPresent, ON);
  EXPECT_EQ(t.s.settings.satnavLink, ON);
}

// A save the disk refuses: the glitch and its retries, then the reason on row 24 and in the
// device log, and no "DONE!". Both refusals hold for root as well (the suite runs as root): a
// root directory under a regular file, where no directory can be made, and a file size limit,
// which fails the write part-way as a full disk does.
TEST(Config, FailedSaveSaysWhyOnRow24AndInTheDeviceLog) {
  namespace fs = std::filesystem;
  const ScratchFolder work("save");
  std::ofstream(work / "file") << "a regular file";
  struct Case {
    fs::path root;
    rlim_t sizeLimit;
    std::string reason;
  } cases[] = {
      {work / "file" / "root", RLIM_INFINITY,
       (work / "file" / "root").string() + ": cannot make the directory: Not a directory"},
      {work / "root", 16, "\\CFIG214.ZEK: cannot write: File too large"},
  };
  for (const Case& c : cases) {
    TestStation t;
    DiskFiles disk((work / "data").string(), c.root.string());
    Platform host{t.screen, t.keyboard, t.ports, t.clock, t.speaker, disk, t.random, t.pump, {}};
    std::vector<std::string> logged;
    host.deviceLog = [&](std::string_view text) { logged.emplace_back(text); };
    auto s = std::make_unique<State>(host);
    t.keyboard.press("\r");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = c.sizeLimit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    saveConfig(*s);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(t.row(1).substr(59), "  I/O-glitch-");
    EXPECT_EQ(t.row(23), "Saving Configuration to \\CFIG214.ZEK...");
    EXPECT_EQ(t.row(24), c.reason);
    EXPECT_EQ(logged, std::vector<std::string>{c.reason});
    EXPECT_FALSE(fs::exists(work / "root" / "CFIG214.ZEK"));
  }
}

}  // namespace
}  // namespace zeko
