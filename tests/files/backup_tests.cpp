// Backups: the file written byte for byte, read back the forgiving way, a damaged or oversized
// file that cannot hurt the tables, the name rules of ctrl-S and ctrl-L, the quit dialogue and
// the save a closed window makes.
#include <gtest/gtest.h>

#include "commands/quit.h"
#include "core/text.h"
#include "decode/intake.h"
#include "files/backup.h"
#include "frame/keys.h"
#include "frame/startup.h"
#include "platform/error.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "road/heard_lines.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

std::string callOf(int n) {
  return "K" + std::to_string(n) + "AA";
}

// The callsign is padded to 10 columns and the stamp with its blank takes 7 more, so the marker
// stands in column 18.
StationRecord positOf(int n, char marker = '@') {
  return padTo(callOf(n), 10) + "141200 " + std::string(1, marker) +
         "141155/3830.12N/07615.25W>090/045 unit " + std::to_string(n);
}

BeaconRecord beaconOf(int n) {
  return padTo(callOf(n), 10) + "141200 >status of unit " + std::to_string(n);
}

// Lines of a file, split at CR LF.
std::vector<std::string> linesOf(const std::string& text) {
  // A text that ends in CR LF gives no empty last entry, while a tail without a line end still
  // counts as a line.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Line 1 of a backup: four numbers in print zones of 14 columns, each with its leading and
// trailing blank, so that the digits of one-digit counts stand in columns 2, 16, 30 and 44.
std::string zoned(std::string a, std::string b, std::string c, std::string d) {
  std::string line(44, ' ');
  // Only the first digit of each argument is used, so counts of 10 or more cannot be expressed
  // here.
  line[1] = a[0], line[15] = b[0], line[29] = c[0], line[43] = d[0];
  return line + " ";
}

class BackupTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Runs after every test of the fixture, so a load or save that leaves the tables inconsistent
    // fails even where the test did not look.
    for (const auto& failure : tableInvariantFailures(s)) ADD_FAILURE() << failure;
  }

  // Full tables: 80 stations, 60 positions (every third uplinked), 98 beacons, a day of counts.
  void fillTables() {
    // The tables count from 1; entry 0 is not filled here.
    for (int n = 1; n <= LATEST_CAPACITY; ++n) t.LatestList[n] = beaconOf(n);
    t.latestCount = LATEST_CAPACITY;
    for (int n = 1; n <= POSIT_CAPACITY; ++n) {
      t.PositList[n] = positOf(n, n % 3 == 0 ? '+' : '@');
      // Marks are set so that a save can be taken from tables that have them; the load test then
      // expects none.
      t.positMarked[n] = ON;
    }
    t.positCount = POSIT_CAPACITY;
    // Calls from K101AA up stay apart from K1AA to K80AA in LatestList.
    for (int n = 1; n <= 98; ++n) t.AllBeaconList[n] = beaconOf(100 + n);
    t.allCount = 98;
    t.hourColumn = 23;
    for (int h = 1; h <= 23; ++h) {
      // Row 0 of a column is the hour label, and rows 1 up belong to the stations in LatestList
      // order.
      t.HeardCounts.at(h, 0) = static_cast<std::int16_t>(h % 24);
      // Values run up to 299, as for hour 23 and station 13, so numbers of one, two and three
      // digits are written.
      for (int r = 1; r <= LATEST_CAPACITY; ++r)
        t.HeardCounts.at(h, r) = static_cast<std::int16_t>((h * r) % 300);
    }
    // These view values are exact in binary, so they can be compared for equality after a trip
    // through text.
    s.map.mapCentreLat = 38.5f;
    s.map.mapCentreLon = 76.25f;
    s.map.viewRange = 0.125;
    t.alarmIndex = 4;
    t.trackedIndex = 5;
  }

  // Only queues the keys, with Return at the end. Call it before the dialogue that is to read
  // them.
  void type(const std::string& text) {
    for (char c : text) station.keyboard.press(std::string(1, c));
    station.keyboard.press("\r");
  }

  // The station must be declared first: s and t are references into it, and members are
  // initialised in the order of declaration.
  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST_F(BackupTest, EmptySaveIsCountsViewAndHourLabels) {
  s.map.mapCentreLat = 40.5;
  s.map.mapCentreLon = -75.25;
  s.map.viewRange = 0.125;
  // A number takes a sign place, its digits and a trailing blank. The sign place is blank for 40.5
  // and holds the minus for -75.25, and a value below one is written without its leading zero.
  EXPECT_EQ(backupFileText(s), zoned("0", "0", "0", "0") + "\r\n 40.5 -75.25  .125 \r\n");
  // Two hour columns and no LATEST entries leave just the two labels to write, 11 and 12.
  t.hourColumn = 2;
  t.HeardCounts.at(1, 0) = 11;
  t.HeardCounts.at(2, 0) = 12;
  // The counts run on with no line end, not even after the last.
  EXPECT_EQ(backupFileText(s), zoned("0", "0", "0", "2") + "\r\n 40.5 -75.25  .125 \r\n 11  12 ");
}

TEST_F(BackupTest, RecordsWithoutTrailingBlanksThenCountsByHourThenStation) {
  t.LatestList[1] = beaconOf(1);
  t.latestCount = 1;
  t.PositList[1] = positOf(2);
  t.positCount = 1;
  t.hourColumn = 1;
  t.HeardCounts.at(1, 0) = 9;
  t.HeardCounts.at(1, 1) = 3;
  const std::vector<std::string> lines = linesOf(backupFileText(s));
  // Counts, view, one LATEST entry, one position, then the run of heard counts: five lines.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], zoned("1", "1", "0", "1"));
  EXPECT_EQ(lines[2], "K1AA      141200 >status of unit 1");
  EXPECT_EQ(lines[3], "K2AA      141200 @141155/3830.12N/07615.25W>090/045 unit 2");
  // Hour label first, then the count of station 1 in that hour.
  EXPECT_EQ(lines[4], " 9  3 ");
}

TEST_F(BackupTest, SaveAndLoadOfFullTablesLeavesThemEqual) {
  fillTables();
  TestStation other;
  State& o = other.s;
  other.files.write("FULL.BK", backupFileText(s));
  o.tables.LatestList[3] = beaconOf(999);
  o.tables.latestCount = 3;
  loadBackup(o, "FULL.BK");
  // The same file again, but uplinked objects come back as reported by another station.
  for (int n = 3; n <= POSIT_CAPACITY; n += 3) t.PositList[n].setMarker('*');
  EXPECT_EQ(backupFileText(o), backupFileText(s));
  EXPECT_EQ(o.tables.PositList[3].marker(), '*');
  EXPECT_EQ(o.tables.PositList[4].marker(), '@');
  for (int n = 1; n <= POSIT_CAPACITY; ++n) EXPECT_EQ(o.tables.positMarked[n], 0) << n;
  EXPECT_EQ(o.tables.alarmIndex, -1);
  EXPECT_EQ(o.tables.trackedIndex, -1);
  EXPECT_EQ(o.map.viewRange, 0.125);
  EXPECT_EQ(o.frame.currentScreen, ScreenKind::Latest);
  EXPECT_EQ(o.tables.latestPageStart, 64);
  for (const auto& failure : tableInvariantFailures(o)) ADD_FAILURE() << failure;
}

TEST_F(BackupTest, ReaderTakesAnyNumberTextAndSeparator) {
  // Commas, blanks and line ends all separate numbers. The first four are 1, 0, 0 and 1, spread
  // over three lines; 1.25E-1 is .125. One hour with one station needs two counts, 7 and 4, and
  // the comma at the end adds no third.
  const BackupContents b = readBackupText(
      "1,0\r\n0\n1\r\n38.5,-76.25,1.25E-1\r\nK1AA      141200 >hello\r\n   7   ,  4,");
  ASSERT_EQ(b.latest.size(), 1u);
  EXPECT_EQ(b.latest[0].trimmedText(), "K1AA      141200 >hello");
  EXPECT_EQ(b.mapCentreLat, 38.5);
  EXPECT_EQ(b.mapCentreLon, -76.25);
  EXPECT_EQ(b.viewRange, 0.125);
  EXPECT_EQ(b.hourColumn, 1);
  EXPECT_EQ(b.heardCounts, (std::vector<std::int16_t>{7, 4}));
  EXPECT_FALSE(b.cut);
}

TEST_F(BackupTest, FileThatEndsEarlyOrIsDamagedChangesNothing) {
  fillTables();
  const std::string before = backupFileText(s);
  const std::string good =
      " 1 1 0 1 \r\n 38 76 8 \r\nK1AA      141200 >a\r\nK2AA      141200 "
      "@141155/3830.12N/07615.25W>\r\n 5 6 ";
  const std::string cases[] = {
      "",
      " 1 1",
      good.substr(0, good.find("K2AA")),  // a record missing
      good.substr(0, good.size() - 3),    // a count missing
      " 0 0 0 0 \r\n 1E30 76 8 \r\n",     // a map view off the earth
      std::string(" 900000000 0 0 0 \r\n 1 1 1 \r\n") + "x\r\n",
      // A station twice, the own station, a name running into column 10.
      " 2 0 0 0 \r\n 38 76 8 \r\nK1AA      141200 >a\r\nK1AA      141200 >b\r\n",
      " 0 1 0 0 \r\n 38 76 8 \r\nN0ZEK     141200 @141155/3830.12N/07615.25W>\r\n",
      " 1 0 0 0 \r\n 38 76 8 \r\nK1AAAAAAAA141200 >a\r\n",
  };
  for (const std::string& text : cases) {
    station.files.write("BAD.BK", text);
    loadBackup(s, "BAD.BK");
    EXPECT_EQ(backupFileText(s), before) << text;
  }
  EXPECT_EQ(station.row(24),
            "BAD.BK line 3: LATEST entry K1AAAAAAA is not one station. Nothing was loaded");
  // Each reason names the line it was found on.
  const std::pair<std::string, std::string> reasons[] = {
      {" 1 1", "BAD.BK line 1: the file ends early. Nothing was loaded"},
      {good.substr(0, good.find("K2AA")), "BAD.BK line 4: the file ends early. Nothing was loaded"},
      {" 0 0 0 0 \r\n 1E30 76 8 \r\n",
       "BAD.BK line 2: the map view lies off the earth. Nothing was loaded"},
      {" 1 2 0 0 \r\n 38 76 8 \r\nK1AA      141200 >a\r\n" + positOf(5).trimmedText() + "\r\n" +
           positOf(5).trimmedText() + "\r\n",
       "BAD.BK line 5: POSITS entry K5AA is not one station. Nothing was loaded"},
  };
  for (const auto& [text, reason] : reasons) {
    station.files.write("BAD.BK", text);
    loadBackup(s, "BAD.BK");
    EXPECT_EQ(station.row(24), reason);
  }
  station.files.write("GOOD.BK", good);
  loadBackup(s, "GOOD.BK");
  EXPECT_EQ(t.latestCount, 1);
  EXPECT_EQ(t.PositList[1].callsign(), "K2AA     ");
}

// Control bytes heard on the air break no record of the file: a line feed inside a text once made
// a false station on reload, a ctrl-Z ended the file there. Stored marked, they load back on a
// new start as they were saved; a file written before they were marked still loads whole.
TEST_F(BackupTest, HeardControlBytesBreakNoRecordOfTheFile) {
  s.map.viewRange = 8;
  station.tnc().feed("K1ABC>ZEKO:>text\nK9FAK     141200 >forged\r\n");
  station.tnc().feed("K2ABC>ZEKO:!3830.12N/07615.25W>ctrl-Z\x1a and on\x01\x7f\r\n");
  readPackets(s);
  ASSERT_EQ(t.latestCount, 2);
  EXPECT_EQ(t.LatestList[1].trimmedText(), "K1ABC     141200 >text~K9FAK     141200 >forged");
  EXPECT_EQ(t.PositList[1].trimmedText(),
            "K2ABC     141200 !******/3830.12N/07615.25W>ctrl-Z~ and on~~");
  const std::string saved = backupFileText(s);
  EXPECT_EQ(saved.find_first_of(std::string("\n\x1a\x01\x7f", 4)), saved.find('\n'));

  TestStation restarted;
  restarted.files.write("BACKUP.BK", saved);
  loadBackup(restarted.s, "BACKUP.BK");
  EXPECT_EQ(restarted.s.tables.latestCount, 2);
  EXPECT_EQ(findLatest(restarted.s.tables, "K9FAK     "), -1);
  EXPECT_EQ(backupFileText(restarted.s), saved);

  // An older file, its records holding the bytes as heard: each record is read whole and shown
  // as the station stores it now.
  const std::string older =
      " 2 0 0 0 \r\n 38 76 8 \r\nK1ABC     141200 >text\nK9FAK     141200 >forged\r\n"
      "K2ABC     141200 >a\x1a"
      "b\r\n";
  restarted.files.write("OLD.BK", older);
  loadBackup(restarted.s, "OLD.BK");
  ASSERT_EQ(restarted.s.tables.latestCount, 2);
  EXPECT_EQ(restarted.s.tables.LatestList[1].trimmedText(),
            "K1ABC     141200 >text~K9FAK     141200 >forged");
  EXPECT_EQ(restarted.s.tables.LatestList[2].trimmedText(), "K2ABC     141200 >a~b");
}

TEST_F(BackupTest, LargerCountsKeepTheNewestAndStayInStep) {
  std::string text = " 85 1 0 30 \r\n 38 76 8 \r\n";
  for (int n = 1; n <= 85; ++n) text += beaconOf(n).trimmedText() + "\r\n";
  text += positOf(7).trimmedText() + "\r\n";
  for (int h = 1; h <= 30; ++h)
    for (int r = 0; r <= 85; ++r) text += numPrint(r == 0 ? h % 24 : r);
  station.files.write("BIG.BK", text);
  loadBackup(s, "BIG.BK");
  // Every list grows at its end: the first 5 stations and 7 hours are the ones left out.
  EXPECT_EQ(t.latestCount, LATEST_CAPACITY);
  EXPECT_EQ(t.LatestList[1].callsign(), "K6AA     ");
  EXPECT_EQ(t.LatestList[80].callsign(), "K85AA    ");
  EXPECT_EQ(t.positCount, 1);
  EXPECT_EQ(t.PositList[1].callsign(), "K7AA     ");
  EXPECT_EQ(t.hourColumn, 23);
  EXPECT_EQ(t.HeardCounts.at(1, 0), 8);
  EXPECT_EQ(t.HeardCounts.at(23, 0), 30 % 24);
  EXPECT_EQ(t.HeardCounts.at(1, 1), 6);
  EXPECT_EQ(t.HeardCounts.at(23, 80), 85);
  EXPECT_EQ(station.row(24), "BIG.BK holds more than the tables: the oldest entries were left out");
  EXPECT_NE(station.row(1).find("BIG.BK-Bad#"), std::string::npos);
}

TEST_F(BackupTest, ReloadNameRules) {
  struct Case {
    int hfBand;
    std::string typed;
    std::string loaded;
    std::string baseName;
  };
  // Four digits make a FREQ name with hfBand off, five an HF name with it on, and these alone
  // become the base name. With hfBand off, 14230 is an ordinary name. Lower case is raised, and a
  // name with a dot gets no .BK.
  const Case cases[] = {
      {OFF, "1450", "FREQ1450.BK", "FREQ1450.BK"},
      {ON, "14230", "HF14230.BK", "HF14230.BK"},
      {OFF, "march.sav", "MARCH.SAV", ""},
      {OFF, "A.B", "A.B", ""},
      {OFF, "x", "X.BK", ""},
      {OFF, "14230", "14230.BK", ""},
  };
  for (const Case& c : cases) {
    // A new station for each case, so that a base name set by one does not reach the next.
    TestStation fresh;
    State& f = fresh.s;
    // The file exists only under the expected name, so one loaded entry proves which name was
    // opened.
    fresh.files.write(c.loaded, " 1 0 0 0 \r\n 38 76 8 \r\n" + beaconOf(1).trimmedText() + "\r\n");
    f.settings.hfBand = c.hfBand;
    for (char ch : c.typed) fresh.keyboard.press(std::string(1, ch));
    fresh.keyboard.press("\r");
    reloadBackup(f);
    EXPECT_EQ(f.tables.latestCount, 1) << c.typed;
    EXPECT_EQ(f.files.backupBaseName, c.baseName) << c.typed;
  }
}

TEST_F(BackupTest, EmptyReloadAnswerAbortsAndTheListingShowsTheBackups) {
  station.files.write("FREQ1450.BK", "");
  station.files.write("NOTES.TXT", "");
  std::string listing;
  // Row 6 is read in the same poll that supplies Return, while the listing is still on the screen.
  station.pump.onPoll = [&] {
    listing = station.row(6);
    station.keyboard.press("\r");
  };
  reloadBackup(s);
  EXPECT_EQ(listing, "FREQ1450.BK");
  EXPECT_EQ(station.row(1), "ZEKO HAS RESUMED PROCESSING...");
  EXPECT_EQ(station.row(23), "Enter next ZEKO command...");
  EXPECT_EQ(station.row(24), "load aborted...");
}

TEST_F(BackupTest, MissingFileIsReportedAndChangesNothing) {
  fillTables();
  loadBackup(s, "NONE.BK");
  EXPECT_NE(station.row(1).find("NONE.BK-NotFound"), std::string::npos);
  // The full count is still there: a missing file is noticed before anything is cleared.
  EXPECT_EQ(t.latestCount, LATEST_CAPACITY);
}

TEST_F(BackupTest, NamedSaveWritesHistoryAndLogEvenWithLoggingOffTheQuitSaveNeither) {
  s.settings.fileSavingOn = OFF;
  s.settings.xmtOn = OFF;
  // Three positions, five track points and 25 beacons: different sizes, so that the restarted
  // lists can be told from the old ones.
  for (int n = 1; n <= 3; ++n) t.PositList[n] = positOf(n);
  t.positCount = 3;
  for (int n = 1; n <= 5; ++n) t.TrackMemory[n] = positOf(n);
  t.trackCount = 5;
  for (int n = 1; n <= 25; ++n) t.AllBeaconList[n] = beaconOf(n);
  t.allCount = 25;
  // A bare Return takes the default names, which are built from the clock's stamp 141200.
  station.keyboard.press("\r");
  saveBackupNamed(s);
  EXPECT_TRUE(station.files.exists("BK141200.BK"));
  EXPECT_EQ(linesOf(station.files.read("TK141200.HST")).size(), 5u);
  const std::vector<std::string> log = linesOf(station.files.read("BL141200.LOG"));
  ASSERT_EQ(log.size(), 25u);
  EXPECT_EQ(log[24], beaconOf(25).trimmedText());
  // Once written, the track memory starts again from the three current positions, and the beacon
  // list keeps its newest ten, 16 to 25, moved down to entries 1 to 10.
  EXPECT_EQ(t.trackCount, 3);
  EXPECT_EQ(t.allCount, 10);
  EXPECT_EQ(t.AllBeaconList[10], beaconOf(25));
  EXPECT_EQ(station.row(24),
            "SAVING BACKUP=BK141200.BK | TRACK-HISTORY=TK141200.HST | BEACON-LOG=BL141200.LOG");
  EXPECT_EQ(s.files.saveNow, OFF);

  // Both files are removed so that finding them absent after the quit shows that it did not write
  // them.
  station.files.remove("TK141200.HST");
  station.files.remove("BL141200.LOG");
  station.keyboard.press("Q");
  station.keyboard.press("\r");
  // Leaving the program is an exception that unwinds to the caller, so the save must be finished
  // before it is thrown.
  EXPECT_THROW(quitDialogue(s), ProgramExit);
  EXPECT_TRUE(station.files.exists("BACKUP.BK"));
  EXPECT_FALSE(station.files.exists("TK141200.HST"));
  EXPECT_FALSE(station.files.exists("BL141200.LOG"));
}

TEST_F(BackupTest, SaveNamesTheFileAndTheNextCtrlSDefaultIsTheFrequencyLoaded) {
  type("FREQ1450");
  saveBackupNamed(s);
  EXPECT_TRUE(station.files.exists("FREQ1450.BK"));
  loadBackup(s, "FREQ1450.BK");
  std::string question;
  // The prompt on row 23 is captured while it waits, then answered with Return to accept the
  // default.
  station.pump.onPoll = [&] {
    question = station.row(23);
    station.keyboard.press("\r");
  };
  saveBackupNamed(s);
  // The callback presses Return at every poll, so it has to go before names are typed for the next
  // saves.
  station.pump.onPoll = nullptr;
  EXPECT_EQ(question, " Enter file if other than (FREQ1450.BK)");
  // A "." from the third character on is the name's own extension.
  type("MARCH.SAV");
  saveBackupNamed(s);
  // The dot is the second character here, so it does not count as an extension and .BK is added. A
  // reload takes the same name as it stands.
  type("A.B");
  saveBackupNamed(s);
  EXPECT_TRUE(station.files.exists("MARCH.SAV"));
  EXPECT_TRUE(station.files.exists("A.B.BK"));
}

TEST_F(BackupTest, ViewRangeIsWrittenAsPointOneTwoFiveAndReadBackExactly) {
  s.map.viewRange = 0.125;
  station.files.write("V.BK", backupFileText(s));
  EXPECT_NE(station.files.read("V.BK").find(" .125 \r\n"), std::string::npos);
  // A different range in between, so that the .125 checked below must come from the file.
  s.map.viewRange = 64;
  loadBackup(s, "V.BK");
  EXPECT_EQ(s.map.viewRange, 0.125);
}

TEST_F(BackupTest, QuitDeclinedResumesAndWritesNothing) {
  // One key other than Q is enough to decline; no Return follows it.
  station.keyboard.press("x");
  quitDialogue(s);
  EXPECT_EQ(station.row(1), "ZEKO HAS RESUMED PROCESSING...");
  EXPECT_EQ(station.row(23), "Enter next ZEKO command...");
  EXPECT_FALSE(station.files.exists("BACKUP.BK"));
}

TEST_F(BackupTest, QuitPageWaitsWithoutTimeOut) {
  std::string page;
  station.pump.onPoll = [&] {
    // The clock starts at 12:00, so this is true after more than a minute of waiting. Had the
    // dialogue timed out by then, page would stay empty and the check below would fail.
    if (station.clock.seconds() > 12 * 3600 + 60 && page.empty()) {
      page = station.row(9);
      station.keyboard.press("\r");
    }
  };
  quitDialogue(s);
  EXPECT_EQ(page, " Hit RETURN to go back to program.  Hit Q to quit..");
}

TEST_F(BackupTest, ClosedWindowSavesToBackupOnTheWayOut) {
  t.LatestList[1] = beaconOf(1);
  t.latestCount = 1;
  int polls = 0;
  station.pump.onPoll = [&] {
    // The second field marks the exit as a closed window, which is what makes the main loop save
    // on the way out.
    if (++polls == 50) throw ProgramExit{0, true};
  };
  EXPECT_THROW(runMainLoop(s), ProgramExit);
  EXPECT_EQ(station.files.read("BACKUP.BK"), backupFileText(s));
  // An end that is not a close (a script's end, the fatal path) saves nothing.
  station.files.remove("BACKUP.BK");
  polls = 0;
  station.pump.onPoll = [&] {
    // Without that field the exit counts as an ordinary end.
    if (++polls == 50) throw ProgramExit{0};
  };
  EXPECT_THROW(runMainLoop(s), ProgramExit);
  EXPECT_FALSE(station.files.exists("BACKUP.BK"));
}

// A file the station could not load is never replaced by a save: Q or a closed window first
// keep it aside under a free name, and say where.
TEST_F(BackupTest, AFileThatFailedToLoadIsKeptAsideByTheNextSaveToItsName) {
  std::string logged;
  station.platform.deviceLog = [&](std::string_view text) { logged += std::string(text) + "\n"; };
  s.settings.xmtOn = OFF;
  t.LatestList[1] = beaconOf(1);
  t.latestCount = 1;
  const std::string damaged =
      " 2 0 0 0 \r\n 38 76 8 \r\nK1AA      141200 >a\r\nK1AA      141200 >b\r\n";
  station.files.write("BACKUP.BK", damaged);
  station.keyboard.press(extendedKey(scan::ALT_L));
  handleKey(s);
  EXPECT_EQ(station.row(24),
            "BACKUP.BK line 4: LATEST entry K1AA is not one station. Nothing was loaded");
  for (const char* key : {"q", "q", "\r"}) station.keyboard.press(key);
  EXPECT_THROW(handleKey(s), ProgramExit);
  EXPECT_EQ(station.files.read("BACKUP-1.BK"), damaged);
  EXPECT_EQ(station.files.read("BACKUP.BK"), backupFileText(s));
  EXPECT_EQ(station.row(24), "SAVING BACKUP=BACKUP.BK (the unloaded file kept as BACKUP-1.BK)");
  EXPECT_NE(logged.find("BACKUP.BK could not be loaded, so it is kept as BACKUP-1.BK before the "
                        "save replaces it\n"),
            std::string::npos)
      << logged;

  // Too large to be read: refused with its size, and kept by the save a closed window makes.
  const std::string huge(BACKUP_BYTES_MOST + 1, ' ');
  station.files.write("BACKUP.BK", huge);
  loadBackup(s, "BACKUP.BK");
  EXPECT_EQ(station.row(24),
            "BACKUP.BK is 1048577 bytes, more than the 1048576 it can be: not read");
  EXPECT_EQ(t.latestCount, 1);
  saveOnClose(s);
  EXPECT_EQ(station.files.read("BACKUP-2.BK"), huge);
  EXPECT_EQ(station.files.read("BACKUP.BK"), backupFileText(s));

  // A file that loaded is simply replaced.
  loadBackup(s, "BACKUP.BK");
  saveOnClose(s);
  EXPECT_FALSE(station.files.exists("BACKUP-3.BK"));
}

// A disk that takes no more files: every write fails as a full disk does.
class FullDisk : public MemoryFiles {
 public:
  // Only write is replaced; the rest of MemoryFiles works as usual.
  void write(std::string_view name, std::string_view) override {
    throw ZekoError(ERR_DEVICE_IO, "no space left writing " + std::string(name));
  }
};

TEST(BackupFailureTest, AFailedSaveIsReportedAndTheStationGoesOn) {
  TestStation station;
  FullDisk disk;
  std::string logged;
  // The same screen, keyboard and clock as the test station with another disk, so the outcome can
  // still be read through station.row. The empty last member is the fatal log, set just below.
  Platform onFullDisk{station.screen, station.keyboard, station.ports,
                      station.clock,  station.speaker,  disk,
                      station.random, station.pump,     {}};
  onFullDisk.fatalLog = [&](std::string_view text) { logged += text; };
  State s(onFullDisk);
  s.settings.xmtOn = OFF;
  station.keyboard.press("Q");
  station.keyboard.press("\r");
  // The quit is given up when its save fails: the dialogue returns instead of throwing
  // ProgramExit, and the reason stands on row 24.
  EXPECT_NO_THROW(quitDialogue(s));
  EXPECT_EQ(station.row(24), "NOT SAVED: BACKUP.BK could not be written");
  // On a close the failure goes to the log, with the text of the error after the file name.
  saveOnClose(s);
  EXPECT_EQ(logged, "zeko: BACKUP.BK not saved: no space left writing BACKUP.BK\n");
}

}  // namespace
}  // namespace zeko
