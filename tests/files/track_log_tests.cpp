// Track history and beacon log: written when the memory or the list fills, with logging on or
// off, and the replay of tracks from memory or a file, filtered, paused and resumed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "console/utilities.h"
#include "core/text.h"
#include "files/beacon_log.h"
#include "files/track_history.h"
#include "host/disk_files.h"
#include "map/view.h"
#include "platform/keyboard.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

StationRecord trackPoint(const std::string& call, int n) {
  // Each point a minute of latitude further north, so that every one is a move.
  const std::string minutes = (n < 10 ? "0" : "") + std::to_string(n) + ".00";
  // The minutes take two digits, so n has to stay from 0 to 59: point 5 is at 3805.00N. Callers
  // that count further pass n % 60.
  return padTo(call, 10) + "141200 @141155/38" + minutes + "N/07615.25W>000/000 point " +
         std::to_string(n);
}

BeaconRecord beaconOf(int n) {
  return padTo("K" + std::to_string(n) + "AA", 10) + "141200 >status " + std::to_string(n);
}

std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  // Counts line ends, not lines: a tail without CR LF is left out. The step of 2 moves past the
  // pair just found.
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

class TrackLogTest : public ::testing::Test {
 protected:
  // The table rules are checked after each test here and in the replay tests that derive from this
  // fixture.
  void TearDown() override {
    for (const auto& failure : tableInvariantFailures(s)) ADD_FAILURE() << failure;
  }

  void addPositions(int count) {
    for (int n = 1; n <= count; ++n) {
      // All at minute 50 and under calls of their own, so they can be told from the K1AA points
      // added to the memory.
      t.PositList[n] = trackPoint("W" + std::to_string(n) + "POS", 50);
    }
    t.positCount = count;
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST_F(TrackLogTest, The198thPointWritesTheFullMemoryBeforeItIsAdded) {
  addPositions(2);
  for (int n = 1; n <= TRACK_CAPACITY; ++n) addTrackPoint(s, trackPoint("K1AA", n % 60));
  EXPECT_FALSE(station.files.exists("TK141200.HST"));
  addTrackPoint(s, trackPoint("K1AA", 59));
  const std::string file = station.files.read("TK141200.HST");
  EXPECT_EQ(lineCount(file), 198u);
  EXPECT_TRUE(file.starts_with(trackPoint("K1AA", 1).trimmedText() + "\r\n"));
  // The memory starts again from the current positions, then takes the new point.
  EXPECT_EQ(t.trackCount, 3);
  EXPECT_EQ(t.TrackMemory[1], t.PositList[1]);
  EXPECT_EQ(t.TrackMemory[3], trackPoint("K1AA", 59));
}

// The notice of a file written by itself is shown where the cursor happens to be, and is cut at
// the end of that row rather than wrapping onto row 25 or scrolling the map.
TEST_F(TrackLogTest, TheNoticeOfAnAutomaticWriteNeverScrollsTheScreen) {
  s.settings.fileSavingOn = ON;
  t.TrackMemory[1] = trackPoint("K1A", 1);
  t.trackCount = 1;
  printAt(s, 1, 1, "top row");
  s.platform.screen.locate(24, 70);
  writeTrackHistory(s);
  EXPECT_EQ(station.row(1), "top row");
  EXPECT_EQ(station.row(24), std::string(69, ' ') + " | TRACK-HI");
  EXPECT_EQ(station.row(25), "");
}

TEST_F(TrackLogTest, LoggingOffRestartsTheMemoryWithoutAFile) {
  s.settings.fileSavingOn = OFF;
  addPositions(1);
  for (int n = 1; n <= TRACK_CAPACITY + 1; ++n) addTrackPoint(s, trackPoint("K1AA", n % 60));
  EXPECT_FALSE(station.files.exists("TK141200.HST"));
  EXPECT_EQ(t.trackCount, 2);
  // An empty memory writes nothing and is not restarted.
  t.trackCount = 0;
  writeTrackHistory(s);
  EXPECT_EQ(t.trackCount, 0);
}

TEST_F(TrackLogTest, The99thBeaconWritesTheLogAndKeepsTheNewest10) {
  for (int n = 1; n <= ALL_BEACON_CAPACITY; ++n) recordBeacon(s, beaconOf(n));
  const std::string file = station.files.read("BL141200.LOG");
  EXPECT_EQ(lineCount(file), 99u);
  EXPECT_TRUE(file.ends_with(beaconOf(99).trimmedText() + "\r\n"));
  EXPECT_EQ(t.allCount, 10);
  EXPECT_EQ(t.AllBeaconList[1], beaconOf(90));
  EXPECT_EQ(t.AllBeaconList[10], beaconOf(99));
}

TEST_F(TrackLogTest, LoggingOffStillCutsTheListTo10) {
  s.settings.fileSavingOn = OFF;
  for (int n = 1; n <= ALL_BEACON_CAPACITY; ++n) recordBeacon(s, beaconOf(n));
  EXPECT_FALSE(station.files.exists("BL141200.LOG"));
  EXPECT_EQ(t.allCount, 10);
  EXPECT_EQ(t.AllBeaconList[10], beaconOf(99));
}

// The files are named to the minute: a second write in the same minute adds to the first.
TEST_F(TrackLogTest, TwoWritesInOneMinuteKeepBoth) {
  addPositions(1);
  for (int n = 1; n <= 3; ++n) appendTrack(s, trackPoint("K1AA", n));
  for (int n = 1; n <= 12; ++n) appendAllBeacon(s, beaconOf(n));
  s.settings.fileSavingOn = OFF;
  for (int save = 1; save <= 2; ++save) {
    s.files.saveNow = ON;
    writeTrackHistory(s);
    s.files.saveNow = ON;
    writeBeaconLog(s);
    appendTrack(s, trackPoint("K1AA", 10 + save));
    appendAllBeacon(s, beaconOf(20 + save));
  }
  const std::string history = station.files.read("TK141200.HST");
  // 3 points, then the restarted memory: the one position and the next point.
  EXPECT_EQ(lineCount(history), 5u);
  EXPECT_NE(history.find(trackPoint("K1AA", 3).trimmedText()), std::string::npos);
  EXPECT_TRUE(history.ends_with(trackPoint("K1AA", 11).trimmedText() + "\r\n"));
  const std::string log = station.files.read("BL141200.LOG");
  EXPECT_EQ(lineCount(log), 12u + 11u);
  EXPECT_TRUE(log.starts_with(beaconOf(1).trimmedText() + "\r\n"));
}

// The track history on a disk of its own that fills up: a small tmpfs (mounting one needs root).
class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(directory_);
    if (::mount("tmpfs", directory_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    mounted_ = true;
    s.frame.dayTimeStamp = "141200";
    platform.deviceLog = [this](std::string_view text) { logged += std::string(text) + "\n"; };
  }
  void TearDown() override {
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
    fs::remove_all(directory_);
  }
  // Takes every byte the disk has left.
  void fillTheDisk() {
    std::ofstream filler(directory_ + "/FILLER", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size()), filler.flush();
  }

  std::string directory_ = ::testing::TempDir() + "zeko-full-disk-" + std::to_string(::getpid());
  bool mounted_ = false;
  TestStation station;
  DiskFiles disk{directory_, directory_ + "/root"};
  Platform platform{station.screen, station.keyboard, station.ports,
                    station.clock,  station.speaker,  disk,
                    station.random, station.pump,     {}};
  State s{platform};
  std::string logged;
};

TEST_F(FullDiskTest, ARefusedHistoryKeepsTheTrackMemoryAndSaysSo) {
  Tables& t = s.tables;
  t.PositList[1] = trackPoint("W1POS", 50);
  t.positCount = 1;
  for (int n = 1; n <= TRACK_CAPACITY; ++n) addTrackPoint(s, trackPoint("K1AA", n % 60));
  fillTheDisk();
  addTrackPoint(s, trackPoint("K1AA", 59));
  EXPECT_EQ(t.trackCount, TRACK_CAPACITY);
  EXPECT_EQ(t.TrackMemory[1], trackPoint("K1AA", 1));
  EXPECT_EQ(station.row(24),
            "TK141200.HST: cannot append to: No space left on device - 198 track points kept");
  EXPECT_NE(logged.find("TK141200.HST not written: the track memory keeps its 198 points for the "
                        "next write\n"),
            std::string::npos)
      << logged;
  // Nothing torn is left behind, and once there is room the next point writes them all.
  EXPECT_TRUE(!disk.exists("TK141200.HST") || disk.read("TK141200.HST", 1 << 20).empty());
  disk.remove("FILLER");
  addTrackPoint(s, trackPoint("K1AA", 58));
  EXPECT_EQ(lineCount(disk.read("TK141200.HST", 1 << 20)), 198u);
  EXPECT_EQ(t.trackCount, 2);
}

// A replay with the lines row 25 showed, in order, collected at every poll.
class ReplayTest : public TrackLogTest {
 protected:
  ReplayTest() {
    station.pump.onPoll = [this] {
      const std::string line = station.row(25);
      // A line is stored only when it differs from the last one, since a report may stay up for
      // several polls. Two equal reports in a row would count as one, so the test points differ in
      // their minutes.
      if (!line.empty() && (shown.empty() || shown.back() != line)) shown.push_back(line);
      // The test's own hook runs after the line is stored, so it sees the current report in shown.
      if (onPoll) onPoll();
    };
  }
  // Queues the text and Return for a prompt that comes later; an empty text is a bare Return.
  void answer(const std::string& text) {
    for (char c : text) station.keyboard.press(std::string(1, c));
    station.keyboard.press("\r");
  }
  // A point's place in the list is also its minute and its number: the third call is at 3803.00N
  // with the text point 3. The same call may come more than once.
  void fillMemory(const std::vector<std::string>& calls) {
    int n = 0;
    for (const std::string& call : calls) {
      ++n;
      t.TrackMemory[n] = trackPoint(call, n);
    }
    t.trackCount = n;
  }

  std::vector<std::string> shown;
  // Tests set this one; assigning station.pump.onPoll directly would stop the collecting of lines.
  std::function<void()> onPoll;
};

TEST_F(ReplayTest, MemoryReplayFilteredByPrefixShowsOnlyThoseStations) {
  fillMemory({"W3ABC", "K1XYZ", "W3DEF-9", "KW3ZZ", "W3ABC"});
  s.map.mapCentreLat = 38.05;
  s.map.mapCentreLon = 76.25;
  s.map.viewRange = 8;
  station.keyboard.press("M");
  answer("w3");
  std::string banner, commands;
  onPoll = [&] {
    if (shown.empty()) return;
    banner = station.row(1);
    commands = station.row(24);
  };
  EXPECT_TRUE(replayTracks(s));
  EXPECT_EQ(banner.substr(50), " **** REPLAYING TRACKS ***");
  EXPECT_EQ(commands,
            " *** REPLAY COMMANDS: PgUp/Dn, HOME, Calls, Slow, Fast, Pause(SPACE), Quit ***");
  // The last station drawn is ringed in colour 11, three pixels out.
  const ScreenPoint at = toScreen(s, 38 + 5 / 60.0, 76 + 15.25 / 60);
  const int x = nearest(at.x), y = nearest(at.y);
  int ring = 0;
  for (const auto& [dx, dy] : {std::pair{3, 0}, {-3, 0}, {0, 3}, {0, -3}})
    ring += station.screen.point(x + dx, y + dy) == 11;
  EXPECT_GE(ring, 2);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], trackPoint("W3ABC", 1).trimmedText());
  EXPECT_EQ(shown[1], trackPoint("W3DEF-9", 3).trimmedText());
  EXPECT_EQ(shown[2], trackPoint("W3ABC", 5).trimmedText());
  EXPECT_EQ(s.settings.drOn, OFF);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Map);
  EXPECT_EQ(station.row(24), "");
}

TEST_F(ReplayTest, PauseAndResumeSkipNothing) {
  fillMemory({"K1A", "K1B", "K1C", "K1D"});
  station.keyboard.press("M");
  answer("");
  bool pausedSeen = false;
  int pausedPolls = 0;
  onPoll = [&] {
    if (shown.size() == 2 && !pausedSeen && pausedPolls == 0) {
      station.keyboard.press(" ");
      pausedPolls = 1;
    } else if (pausedPolls > 0 && !pausedSeen) {
      if (station.row(1).find("PAUSE!  Hit (P) to continue") != std::string::npos) {
        pausedSeen = true;
        station.keyboard.press("P");
      }
    }
  };
  std::string bannerAfterPause;
  const auto paused = onPoll;
  onPoll = [&] {
    paused();
    if (pausedSeen && bannerAfterPause.empty() && shown.size() == 4)
      bannerAfterPause = station.row(1).substr(50);
  };
  EXPECT_TRUE(replayTracks(s));
  EXPECT_TRUE(pausedSeen);
  // The replay banner covers the whole of the longer pause notice.
  EXPECT_EQ(bannerAfterPause, " **** REPLAYING TRACKS ***");
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2], trackPoint("K1C", 3).trimmedText());
}

TEST_F(ReplayTest, QuitKeyEndsTheReplay) {
  fillMemory({"K1A", "K1B", "K1C", "K1D"});
  station.keyboard.press("M");
  answer("");
  onPoll = [&] {
    if (shown.size() == 1) station.keyboard.press("q");
  };
  EXPECT_TRUE(replayTracks(s));
  // Keys are read as each report is drawn: a key pressed during the pause after the first
  // report is taken with the second.
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ReplayTest, PgDnZoomsInAroundTheStationJustDrawn) {
  fillMemory({"K1A", "K1B"});
  s.map.viewRange = 64;
  station.keyboard.press("M");
  answer("");
  onPoll = [&] {
    if (shown.size() == 1 && s.map.viewRange == 64) station.keyboard.press(extendedKey(scan::PGDN));
  };
  EXPECT_TRUE(replayTracks(s));
  // One step of the key halves the range, from 64 to 32.
  EXPECT_EQ(s.map.viewRange, 32);
  // Pressed while the first report was shown, the key is taken with the second: 38 02.00N.
  EXPECT_NEAR(s.map.mapCentreLat, 38 + 2.0 / 60, 1e-6);
}

TEST_F(ReplayTest, EmptyMemoryEndsCleanlyWithoutDrawing) {
  station.keyboard.press("M");
  answer("");
  // No points is not an error: the replay returns true, and row 25 shows no report.
  EXPECT_TRUE(replayTracks(s));
  EXPECT_TRUE(shown.empty() || shown.back().find("point") == std::string::npos);
}

TEST_F(ReplayTest, FileReplayPassesOverTheFirstLineAndReadsJoinedFiles) {
  std::string text;
  // Three points of one station and one of another, four lines in all.
  for (int n = 1; n <= 3; ++n) text += trackPoint("K1A", n).trimmedText() + "\r\n";
  text += trackPoint("K1B", 4).trimmedText() + "\r\n";
  station.files.write("EVENT.HST", text);
  station.files.write("ONE.HST", trackPoint("K1A", 1).trimmedText() + "\r\n");
  station.keyboard.press("F");
  // The name is typed in lower case without an extension and finds EVENT.HST. The empty answer
  // after it sets no filter.
  answer("event");
  answer("");
  EXPECT_TRUE(replayTracks(s));
  // Four lines give three reports, beginning with point 2.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], trackPoint("K1A", 2).trimmedText());
  EXPECT_EQ(shown[2], trackPoint("K1B", 4).trimmedText());
  // A file of one line has nothing to replay.
  shown.clear();
  station.keyboard.press("F");
  // Its only line is the one passed over, so the replay ends without a report and still returns
  // true.
  answer("ONE");
  answer("");
  EXPECT_TRUE(replayTracks(s));
  EXPECT_TRUE(shown.empty() || shown.back().find("point") == std::string::npos);
}

// A file written before heard control bytes were marked: a ctrl-Z or a line feed inside a
// record once ended the replay there or split the record.
TEST_F(ReplayTest, ControlBytesInsideRecordsOfAnOlderFileEndNothing) {
  std::string text = trackPoint("K1A", 1).trimmedText() + "\r\n";
  text += trackPoint("K1A", 2).trimmedText() + " ctrl-Z\x1a here\r\n";
  text += trackPoint("K1A", 3).trimmedText() + " line\nfeed\r\n";
  text += trackPoint("K1B", 4).trimmedText() + "\r\n";
  station.files.write("OLD.HST", text);
  station.keyboard.press("F");
  answer("old");
  answer("");
  EXPECT_TRUE(replayTracks(s));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], trackPoint("K1A", 2).trimmedText() + " ctrl-Z~ here");
  EXPECT_EQ(shown[1], trackPoint("K1A", 3).trimmedText() + " line~feed");
  EXPECT_EQ(shown[2], trackPoint("K1B", 4).trimmedText());
}

TEST_F(ReplayTest, MissingOrEmptyFileIsAFileError) {
  station.files.write("EMPTY.HST", "");
  // A name with no file, a file of no bytes, and a name with a path in it. Each gives false and
  // the message on row 23, where a file of one line did not.
  for (const char* name : {"NOPE", "EMPTY", "..\\X"}) {
    station.keyboard.press("F");
    // No filter answer is queued, as the error comes before that question.
    answer(name);
    EXPECT_FALSE(replayTracks(s)) << name;
    EXPECT_EQ(station.row(23), " FILE ERROR!") << name;
  }
}

}  // namespace
}  // namespace zeko
