// The object editor through the keys: a new object at the cursor or at a typed position, the
// own position fixed by typing it, a station moved to the cursor or changed where it is; the
// answers' zero-filling, the comment column, the symbol table, the confirmation, full tables, and
// typed text that can never shift a record's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/hooking.h"
#include "commands/object_editor.h"
#include "console/utilities.h"
#include "core/text.h"
#include "frame/keys.h"
#include "map/cursor.h"
#include "map/view.h"
#include "platform/keyboard.h"
#include "stations/objects.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

constexpr const char* CURSOR_POSITION = "/3930.12N/07615.34W";

class ObjectEditorTest : public ::testing::Test {
 protected:
  // The map at 39N 76W over 64 miles, the cursor at 39 30N 76 15W, the own station placed.
  void SetUp() override {
    t.PositList[0] = "N0ZEK     141200 @141200/3900.00N/07600.00W-Home";
    station.showMap(39, 76, 64);
    placeCursor();
  }
  void placeCursor() {
    s.map.cursorLat = 39.502;
    s.map.cursorLon = 76.2556667;
    updateCursor(s);
  }
  void TearDown() override {
    for (const auto& failure : tableInvariantFailures(s)) ADD_FAILURE() << failure;
  }

  // One line typed and ended with Enter.
  void type(const std::string& line) {
    for (const char c : line) station.keyboard.press(std::string(1, c));
    station.keyboard.press("\r");
  }
  void key(const std::string& k) { station.keyboard.press(k); }
  // The editor's questions after the name: symbol key, course, speed, comment, time, y/n.
  void answerEditor(const std::string& symbolKey, const std::string& course,
                    const std::string& speed, const std::string& comment, const std::string& time,
                    const std::string& confirm = "y") {
    key(symbolKey.empty() ? "\r" : symbolKey);
    for (const auto& line : {course, speed, comment, time, confirm}) type(line);
  }
  // The command key pressed with its answers already queued behind it.
  void press(const std::string& k) {
    std::vector<std::string> queued;
    while (!station.keyboard.empty()) queued.push_back(station.keyboard.inkey());
    station.keyboard.press(k);
    for (auto& q : queued) station.keyboard.press(q);
    handleKey(s);
  }
  int addStation(const std::string& call, const std::string& fromColumn18) {
    addPosit(s, padTo(call, 10));
    t.PositList[t.positIndex] = padTo(call, 10) + "141200 " + fromColumn18;
    return t.positIndex;
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST_F(ObjectEditorTest, AllEmptyObjectAtTheCursor) {
  ASSERT_EQ(s.map.cursorPositionText, CURSOR_POSITION);
  type("BUOY1");
  answerEditor("", "", "", "", "");
  station.clock.set({1996, 9, 14}, 12 * 360000 + 500);
  const double now = s.timer();
  press(extendedKey(scan::ALT_A));

  ASSERT_EQ(t.positCount, 1);
  ASSERT_EQ(t.latestCount, 1);
  EXPECT_EQ(t.PositList[1].text(), padTo("BUOY1     141200 +141200/3930.12N/07615.34W/object", 80));
  EXPECT_EQ(t.LatestList[1].trimmedText(), "BUOY1     141200 +141200/object");
  EXPECT_EQ(t.positMarked[1], 0);
  for (int h = 0; h < HOUR_COLUMNS; ++h) EXPECT_EQ(t.HeardCounts.at(h, 1), 0);
  // Uplinked from the next scheduler pass on.
  EXPECT_EQ(t.uplinkPeriod[1], 5);
  EXPECT_NEAR(t.uplinkNextDue[1], now, 1);
  // A moved position: one track point; hooked for display and then let go.
  EXPECT_EQ(t.trackCount, 1);
  EXPECT_EQ(t.TrackMemory[1], t.PositList[1]);
  EXPECT_FALSE(isOn(t.hooked));
  EXPECT_EQ(t.hookedIndex, 1);
  EXPECT_EQ(station.row(22).substr(0, 12), "Cursr@ BUOY1");
  EXPECT_EQ(station.row(23), "Pos:+141200/3930.12N/07615.34W/object");
  EXPECT_EQ(station.row(25), "");

  // LATEST shows the object's line to the character.
  press("L");
  EXPECT_EQ(station.row(7), "BUOY1     141200 +141200/object");
}

TEST_F(ObjectEditorTest, AnswersFillTheirColumns) {
  struct Case {
    const char* symbolKey;
    const char* course;
    const char* speed;
    const char* comment;
    const char* time;
    const char* fromColumn18;  // of the stored record
  } cases[] = {
      // Zero-filled course and speed; the comment after them; the time padded to six.
      {"W", "45", "5", "Tide gauge", "1230", "+001230/3930.12N/07615.34W_045/005/Tide gauge"},
      // Course and speed of 0: the comment goes to column 45, over "000/000/".
      {"*", "0", "0", "Snow here", "", "+141200/3930.12N/07615.34W*Snow here"},
      {"`", "", "", "", "", "+141200/3930.12N/07615.34W`object"},
      // A key outside the table keeps the symbol; long answers keep their last digits.
      {"?", "1234", "98765", "", "12345678", "+345678/3930.12N/07615.34W/234/765/object"},
      {"@", "360", "", "", "150000", "+150000/3930.12N/07615.34W@360/000/object"},
      {"Z", "", "7", "Fast", "", "+141200/3930.12N/07615.34Wz000/007/Fast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromColumn18);
    type("OBJ");
    answerEditor(c.symbolKey, c.course, c.speed, c.comment, c.time);
    press(extendedKey(scan::ALT_A));
    ASSERT_EQ(t.positCount, 1);
    EXPECT_EQ(t.PositList[1].trimmedText(), std::string("OBJ       141200 ") + c.fromColumn18);
    deletePosit(s, 1);
    deleteLatest(s, 1);
  }
}

TEST_F(ObjectEditorTest, SymbolTable) {
  const std::string keys = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string symbols = "@'[o#!:&)},+.]x/;-=~\\(>_%Yz";
  for (std::size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(objectSymbol(std::string(1, keys[i])), symbols[i]) << keys[i];
  EXPECT_EQ(objectSymbol("*"), '*');
  EXPECT_EQ(objectSymbol("`"), '`');
  for (const char* other : {"?", "[", "1", "", "\r", "\0R"}) EXPECT_EQ(objectSymbol(other), 0);
}

TEST_F(ObjectEditorTest, TheSymbolQuestionShowsItsWords) {
  key("W");
  EXPECT_EQ(askObjectType(s), "_");
  EXPECT_EQ(station.row(23), " Enter letter indicating object type? _");
  EXPECT_EQ(station.row(24),
            " Air Bbs Circle Digi Emergcy Fire  Gatewy Hump tcpIp J Kross Location Mbox Node");
  EXPECT_EQ(station.row(25),
            " Obj Prtble Qth Rail Ship Triangle U Vehicle Wx dXclstr Y Z *snow @storm `storm");
  // J on the map shows only the stations of the symbol chosen.
  key("W");
  press("J");
  EXPECT_EQ(s.map.justSymbol, "_");
  EXPECT_FALSE(isOn(s.settings.showAllStations));
  key("\r");
  press("J");
  EXPECT_TRUE(isOn(s.settings.showAllStations));
}

// Whatever is typed, the record keeps its columns: printable characters only, each answer cut
// to its columns.
TEST_F(ObjectEditorTest, TypedTextNeverShiftsTheColumns) {
  const std::string junk = std::string("\x7f\xe9\x01\t") + std::string(70, '7');
  const std::vector<std::vector<std::string>> answerSets = {
      {junk, junk, junk, junk, junk},
      {"", "", "", "", ""},
      {junk, "", junk, "", junk},
      {"", junk, "", junk, ""},
  };
  for (const auto& a : answerSets) {
    type("NAME-WITH-A-VERY-LONG-TEXT\x7f\xe9" + std::string(60, 'N'));
    answerEditor("", a[0], a[1], a[2], a[3]);
    press(extendedKey(scan::ALT_A));
    ASSERT_EQ(t.positCount, 1);
    const StationRecord& r = t.PositList[1];
    const BeaconRecord& b = t.LatestList[1];
    EXPECT_EQ(r.callsign(), "NAME-WITH");
    EXPECT_EQ(r.key(), "NAME-WITH ");
    EXPECT_EQ(b.key(), "NAME-WITH ");
    EXPECT_EQ(r.receivedText(), "141200");
    EXPECT_EQ(mid(r.text(), 17, 2), " +");
    EXPECT_EQ(mid(r.text(), 25, 19), CURSOR_POSITION);
    EXPECT_EQ(r.symbol(), '/');
    for (const char c : r.text()) EXPECT_TRUE(c >= ' ' && c <= '~') << int(c);
    for (const char c : b.text()) EXPECT_TRUE(c >= ' ' && c <= '~') << int(c);
    // Empty answers keep the defaults; long ones are cut to their fields.
    if (!a[0].empty() || !a[1].empty()) {
      EXPECT_EQ(mid(r.text(), 45, 8),
                (a[0].empty() ? "000/" : "777/") + std::string(a[1].empty() ? "000/" : "777/"));
      // The comment stops at column 79 and holds the 7s that fitted the line after the
      // characters the record refuses (those the line showed took places too).
      const std::string comment = rtrim(r.textFrom(53));
      if (a[2].empty()) {
        EXPECT_EQ(comment, "object");
      } else {
        EXPECT_EQ(comment, std::string(comment.size(), '7'));
        EXPECT_GE(comment.size(), 25u);
        EXPECT_LE(comment.size(), 27u);
      }
    } else {
      EXPECT_EQ(r.textFrom(45), a[2].empty() ? padTo("object", 36) : std::string(35, '7') + " ");
    }
    EXPECT_EQ(r.enteredText(), a[3].empty() ? "141200" : "777777");
    deletePosit(s, 1);
    deleteLatest(s, 1);
  }
  // The comment fills columns 53-79, or 45-79 without course and speed.
  type("LONG");
  answerEditor("", "90", "", std::string(70, 'c'), "");
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(t.PositList[1].textFrom(53), std::string(27, 'c') + " ");
  type("LONGER");
  answerEditor("", "", "", std::string(70, 'c'), "");
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(t.PositList[2].textFrom(45), std::string(35, 'c') + " ");
}

TEST_F(ObjectEditorTest, NoAtTheConfirmationStoresNothing) {
  const int k1 = addStation("K1AAA", "@141155/3900.00N/07600.00W>090/045 report");
  const StationRecord before = t.PositList[k1];
  type("BUOY1");
  answerEditor("W", "45", "5", "gone", "1230", "n");
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(t.positCount, 1);
  EXPECT_EQ(t.latestCount, 0);
  EXPECT_EQ(t.trackCount, 0);
  EXPECT_EQ(t.positIndex, 0);

  // Anything but y or n beeps and asks again; "N" on a change leaves the entry as it was.
  t.positIndex = k1;
  answerEditor("W", "45", "5", "gone", "1230", "maybe");
  type("N");
  editStation(s);
  EXPECT_EQ(t.PositList[k1], before);
  EXPECT_EQ(station.speaker.tones().size(), 1u);
}

TEST_F(ObjectEditorTest, EmptyNameAndFullTablesAddNothing) {
  type("");
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(t.positCount, 0);
  EXPECT_EQ(t.positIndex, 0);

  for (int n = 1; n <= POSIT_CAPACITY; ++n) addPosit(s, padTo("K" + std::to_string(n), 10));
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(station.row(23),
            "***  ARRAYS ARE FULL.  DELETE SOME STATIONS FROM EITHER THE  P  or L  LISTS ***");
  EXPECT_EQ(station.screen.point(320, 22 * 14 - 1), 12);
  EXPECT_EQ(t.positCount, POSIT_CAPACITY);
  EXPECT_TRUE(station.keyboard.empty());

  // A full LATEST list refuses as well.
  zeroMemory(s);
  s.frame.currentScreen = ScreenKind::Map;
  for (int n = 1; n <= LATEST_CAPACITY; ++n) addLatest(s, padTo("K" + std::to_string(n), 10));
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(t.positCount, 0);
  EXPECT_EQ(t.latestCount, LATEST_CAPACITY);
}

// A name the lists already hold (a station heard, one with a position, the own call) would
// make a second entry of it: refused, with the reason on row 24.
TEST_F(ObjectEditorTest, ANameAlreadyInTheListsIsRefused) {
  addStation("K3ZAB", "@141155/3930.00N/07610.00W>");
  addLatest(s, padTo("W3HEARD", 10));
  for (const char* name : {"K3ZAB", "W3HEARD", "N0ZEK"}) {
    type(name);
    press(extendedKey(scan::ALT_A));
    EXPECT_EQ(station.row(24),
              rtrim(left(name, 9)) + " is already in the lists: an object needs a name of its own")
        << name;
    EXPECT_EQ(t.positCount, 1) << name;
    EXPECT_EQ(t.latestCount, 1) << name;
    EXPECT_EQ(t.positIndex, 0) << name;
    EXPECT_TRUE(station.keyboard.empty()) << name;
  }
}

// Each question covers the whole prompt row: nothing is left in column 80 of a longer text
// there before (a hooked station's 80-column "Pos:" line).
TEST_F(ObjectEditorTest, EveryQuestionCoversTheWholePromptRow) {
  std::string poscorRow;
  station.pump.onPoll = [&] {
    if (poscorRow.empty() && station.row(23).starts_with("PosCor")) {
      poscorRow = station.screen.rowText(23);
      type("y");
    }
  };
  printAt(s, 23, 1, std::string(80, 'x'));
  type("BUOY1");
  key("\r");
  for (int answer = 0; answer < 4; ++answer) type("");
  press(extendedKey(scan::ALT_A));
  ASSERT_EQ(poscorRow.size(), 80u);
  EXPECT_EQ(poscorRow.back(), ' ');
  EXPECT_EQ(t.positCount, 1);
}

TEST_F(ObjectEditorTest, AltAOnlyOnTheMap) {
  press("P");
  type("BUOY1");
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(t.positCount, 0);
}

TEST_F(ObjectEditorTest, TypedPositions) {
  // Alt-D: a wrong length asks both again; the object goes where it was typed.
  type("3930.00N");
  type("0761.00W");
  type("4012.34N");
  type("07501.23W");
  type("TYPED");
  answerEditor("", "", "", "", "");
  press(extendedKey(scan::ALT_D));
  ASSERT_EQ(t.positCount, 1);
  EXPECT_EQ(mid(t.PositList[1].text(), 25, 19), "/4012.34N/07501.23W");
  // Nothing of the "Redo from start..." after a wrong length is left beside the name.
  EXPECT_EQ(station.row(22).substr(0, 20), "Cursr@ TYPED");
  EXPECT_EQ(s.frame.lastCommandKey, "");

  // Both empty: nothing happens, and the cursor's position text is left alone.
  placeCursor();
  type("3930.00N");
  type("");
  type("");
  type("");
  press(extendedKey(scan::ALT_D));
  EXPECT_EQ(t.positCount, 1);
  EXPECT_EQ(s.map.cursorPositionText, CURSOR_POSITION);
  EXPECT_EQ(station.row(22).substr(0, 18), "Redo from start...");
  EXPECT_TRUE(station.keyboard.empty());
}

TEST_F(ObjectEditorTest, CtrlFRepositionsTheOwnStationWithoutHookingIt) {
  s.tables.ownPositionUnset = ON;
  type("3845.50N");
  type("07710.25W");
  answerEditor("", "", "", "", "");
  press(std::string(1, 6));
  EXPECT_EQ(t.positCount, 0);
  EXPECT_EQ(t.PositList[0].trimmedText(), "N0ZEK     141200 +141200/3845.50N/07710.25W-Home");
  EXPECT_FALSE(isOn(t.hooked));
  EXPECT_EQ(t.hookedIndex, -1);
  EXPECT_FALSE(isOn(s.tables.ownPositionUnset));
  EXPECT_EQ(t.uplinkPeriod[0], 5);
  EXPECT_EQ(t.trackCount, 1);
}

TEST_F(ObjectEditorTest, InsertMovesTheHookedStationAndCChangesAnEntry) {
  const int k1 = addStation("K1AAA", "@141155/3900.00N/07600.00W>090/045 report");
  hookStation(s, k1);
  placeCursor();
  answerEditor("", "", "", "", "");
  press(extendedKey(scan::INS));
  EXPECT_EQ(t.PositList[k1].trimmedText(),
            "K1AAA     141200 +141200/3930.12N/07615.34W>090/045/report");
  EXPECT_EQ(t.positCount, 1);
  EXPECT_EQ(t.latestCount, 0);
  EXPECT_EQ(t.trackCount, 1);

  // C on POSITS changes the entry where it is, wherever the map cursor was left.
  s.map.cursorPositionText = "/3800.12N/07700.34W";
  press("P");
  s.tables.listCursorY = 62 + 2 * 14;
  key("C");
  answerEditor("S", "", "0", "Anchored", "");
  press("\r");
  EXPECT_EQ(t.PositList[k1].trimmedText(),
            "K1AAA     141200 +141200/3930.12N/07615.34W~090/000/Anchored");
  EXPECT_EQ(t.trackCount, 2);
}

}  // namespace
}  // namespace zeko
