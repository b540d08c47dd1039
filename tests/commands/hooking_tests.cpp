// Hooking a station through the keys: Enter on the map, + and -, Del, the information box, the
// POSITS and LATEST commands, tracking, and the alarm that outlives its station.
#include <gtest/gtest.h>

#include <string>

#include "commands/hooking.h"
#include "core/text.h"
#include "frame/keys.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "map/view.h"
#include "platform/keyboard.h"
#include "stations/lists.h"
#include "stations/tables.h"
#include "support/test_station.h"

namespace zeko {
namespace {

class HookingTest : public ::testing::Test {
 protected:
  // The map at 39N 76W over 64 miles, with no map files, and the own station not yet placed.
  void SetUp() override {
    s.map.cursorLat = 39;
    s.map.cursorLon = 76;
    t.PositList[0] = "N0ZEK     141200 @141200/0000.00N/00000.00W/Default Posit";
    station.showMap(39, 76, 64);
  }
  // A PositList entry at the position given (minutes written as DDMM.mm), returning its index.
  int addStation(const std::string& call, const std::string& lat, const std::string& lon,
                 char symbol = '>', char marker = '@') {
    addPosit(s, padTo(call, 10));
    t.PositList[static_cast<std::size_t>(t.positIndex)] = padTo(call, 10) + "141200 " + marker +
                                                          "141155/" + lat + "/" + lon + symbol +
                                                          "090/045 " + call + " report";
    return t.positIndex;
  }
  void press(const std::string& key) {
    station.keyboard.press(key);
    handleKey(s);
  }
  // Presses the key for the command once the command's own key is in the queue behind it.
  void answerWith(const std::string& commandKey, const std::string& answer) {
    station.keyboard.press(commandKey);
    station.keyboard.press(answer);
    handleKey(s);
  }
  int pixel(int x, int y) const { return station.screen.point(x, y); }
  // Enter on list line `line` of the LATEST or POSITS screen, answered with `key`.
  void commandOnLine(int line, const std::string& key) {
    while (listCursorLine(s) < line) moveListCursor(s, 1);
    answerWith("\r", key);
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST_F(HookingTest, EnterHooksTheLowestEntryWithinReachAndShowsTheBox) {
  addStation("K1AAA", "3900.00N", "07600.00W");
  addStation("K2BBB", "3900.01N", "07600.01W");
  addLatest(s, padTo("K1AAA", 10));
  setBeaconText(s, "Club beacon text");
  press("\r");
  EXPECT_EQ(t.positIndex, 1);
  EXPECT_TRUE(isOn(t.hooked));
  EXPECT_EQ(t.hookedIndex, 1);
  EXPECT_EQ(station.row(22), "Hooked K1AAA");
  EXPECT_EQ(station.row(23), "Pos:@141155/3900.00N/07600.00W>090/045 K1AAA report");
  EXPECT_EQ(station.row(24), "Bcn:Club beacon text");
  EXPECT_EQ(station.row(25),
            "*****|  Move cursor then INS key to re-position   |   DEL key to delete  |*****");
  // The name box, the box around rows 23 and 24 and the hint's box, all in yellow.
  EXPECT_EQ(pixel(127, 21 * 14 + 5), 14);
  EXPECT_EQ(pixel(320, 22 * 14), 14);
  EXPECT_EQ(pixel(320, 24 * 14 - 1), 14);
  EXPECT_EQ(pixel(639, 24 * 14 + 5), 14);

  // Away from every station: nothing is hooked and row 25 is blank again.
  s.map.cursorLat = 38;
  press("\r");
  EXPECT_EQ(station.row(22).substr(0, 16), "Nothing found...");
  EXPECT_FALSE(isOn(t.hooked));
  EXPECT_EQ(t.positIndex, 0);
  EXPECT_EQ(station.row(25), "");
  EXPECT_EQ(pixel(127, 21 * 14 + 5), 10);
}

TEST_F(HookingTest, ViewedStationsAreCircledGreenAndWeatherStationsBlue) {
  struct Case {
    char symbol;
    int colour;
  } cases[] = {{'>', 10}, {'_', 9}};
  for (const auto& c : cases) {
    TestStation other;
    State& o = other.s;
    o.map.mapCentreLat = 39;
    o.map.mapCentreLon = 76;
    o.map.viewRange = 64;
    o.frame.currentScreen = ScreenKind::Map;
    selectMapAndRedraw(o);
    addPosit(o, "K1AAA     ");
    o.tables.PositList[1] =
        std::string("K1AAA     141200 @141155/3900.00N/07600.00W") + c.symbol + "090/045 report";
    viewStation(o, 1);
    const ScreenPoint at = toScreen(o, 39, 76);
    EXPECT_EQ(other.screen.point(at.x + 20, at.y), c.colour) << c.symbol;
    EXPECT_EQ(other.row(22), "Cursr@ K1AAA");
    EXPECT_EQ(other.row(25).find("INS key"), std::string::npos);
  }
}

TEST_F(HookingTest, PlusAndMinusWrapThroughTheOwnStation) {
  addStation("K1AAA", "3900.00N", "07600.00W");
  addStation("K2BBB", "3910.00N", "07610.00W");
  struct Case {
    int from;
    const char* key;
    int to;
  } cases[] = {{2, "+", 0}, {0, "-", 2}, {0, "+", 1}, {2, "-", 1}};
  for (const auto& c : cases) {
    s.map.cycleIndex = c.from;
    press(c.key);
    EXPECT_EQ(t.positIndex, c.to) << c.from << c.key;
    EXPECT_FALSE(isOn(t.hooked));
  }
  // The own station still has no position.
  s.map.cycleIndex = 2;
  press("+");
  // Printed over the map's row 25 without clearing it first.
  EXPECT_EQ(station.row(25).substr(0, 63),
            " *** Next station, N0ZEK    has invalid position report.   *** ");
}

TEST_F(HookingTest, AStationOffTheMapAsksToRedrawAroundIt) {
  addStation("W9FAR", "4200.00N", "08800.00W");
  answerWith("+", "y");
  EXPECT_DOUBLE_EQ(s.map.mapCentreLat, 42);
  EXPECT_DOUBLE_EQ(s.map.mapCentreLon, 88);
  EXPECT_EQ(station.row(22), "Cursr@ W9FAR");

  s.map.mapCentreLat = 39;
  s.map.mapCentreLon = 76;
  s.map.cycleIndex = 0;
  station.keyboard.press("+");
  station.pump.onPoll = [&] {
    EXPECT_EQ(station.row(25).substr(0, 77),
              "*****|  THIS STATION W9FAR    IS OFF SCREEN.  REDRAW MAP (CR=N or Y)?  |*****");
    station.pump.onPoll = nullptr;
  };
  handleKey(s);
  EXPECT_DOUBLE_EQ(s.map.mapCentreLat, 39);
  EXPECT_EQ(station.row(25), "");
}

TEST_F(HookingTest, DelRemovesTheHookedStationEvenAfterAnotherWasHeard) {
  addStation("K1AAA", "3810.00N", "07510.00W");
  addStation("K2BBB", "3900.00N", "07600.00W");
  press("\r");
  ASSERT_EQ(t.hookedIndex, 2);
  // A report from K1AAA arrives while K2BBB is hooked.
  t.positIndex = 1;
  press(extendedKey(scan::DEL));
  ASSERT_EQ(t.positCount, 1);
  EXPECT_EQ(t.PositList[1].callsign(), "K1AAA    ");
  EXPECT_FALSE(isOn(t.hooked));

  // Nothing hooked, or the own station hooked: Del leaves the tables alone.
  press(extendedKey(scan::DEL));
  t.PositList[0] = "N0ZEK     141200 @141200/3900.00N/07600.00W-Home";
  press("\r");
  ASSERT_EQ(t.hookedIndex, 0);
  press(extendedKey(scan::DEL));
  EXPECT_EQ(t.positCount, 1);
  EXPECT_EQ(t.PositList[0].callsign(), "N0ZEK    ");
}

TEST_F(HookingTest, PositsCommandsMarkTrackAlarmAndUplink) {
  addStation("K1AAA", "3900.00N", "07600.00W");
  addStation("K2BBB", "3910.00N", "07610.00W", '>', '*');
  showPosits(s);
  const auto onLine = [&](int line, const std::string& key) { commandOnLine(line, key); };
  onLine(1, "#");
  EXPECT_TRUE(isOn(t.positMarked[1]));
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Posits);
  // The list comes back whole, its track-memory line on row 25 included.
  EXPECT_NE(station.row(25).find("Track Memory is"), std::string::npos);

  onLine(1, "T");
  EXPECT_EQ(t.trackedIndex, 1);
  onLine(1, "T");
  EXPECT_EQ(t.trackedIndex, -1);

  // The alarm set twice is cleared, and a sounding one falls silent.
  onLine(2, "a");
  EXPECT_EQ(t.alarmIndex, 2);
  s.tables.alarmTriggered = ON;
  onLine(2, "A");
  EXPECT_EQ(t.alarmIndex, -1);
  EXPECT_FALSE(isOn(s.tables.alarmTriggered));

  // QuitXmit only turns an uplinked "+" into "*".
  onLine(1, "Q");
  EXPECT_EQ(t.PositList[1].marker(), '@');
  onLine(2, "Q");
  EXPECT_EQ(t.PositList[2].marker(), '*');
  station.clock.set({1996, 9, 14}, 12 * 360000 + 500);
  onLine(2, "U");
  EXPECT_EQ(t.PositList[2].marker(), '+');
  EXPECT_DOUBLE_EQ(t.uplinkPeriod[2], 8);
  EXPECT_NEAR(t.uplinkNextDue[2], 12 * 3600 + 5, 0.1);
  onLine(2, "Q");
  EXPECT_EQ(t.PositList[2].marker(), '*');
}

TEST_F(HookingTest, CreatePositFromTheLatestListHooksAPlaceholder) {
  addLatest(s, padTo("K7NEW", 10));
  setBeaconText(s, "Never sent a position");
  showLatest(s);
  commandOnLine(1, "c");
  ASSERT_EQ(t.positCount, 1);
  EXPECT_EQ(t.PositList[1].callsign(), "K7NEW    ");
  EXPECT_EQ(t.PositList[1].latitudeText(), "0000.00N");
  EXPECT_TRUE(isOn(t.hooked));
  EXPECT_EQ(t.hookedIndex, 1);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Map);
}

TEST_F(HookingTest, AltWStepsThroughTheWeatherStationsAndStartsOver) {
  addStation("K1AAA", "3900.00N", "07600.00W");
  addStation("WX1", "3910.00N", "07610.00W", '_');
  struct Step {
    int wxIndex;
    const char* row22;
  } steps[] = {{2, "Cursr@ WX1"}, {-1, "Cursr@ WX1"}, {2, "Cursr@ WX1"}};
  for (const auto& step : steps) {
    station.screen.locate(1, 17);
    station.screen.print(std::string(34, '#'));
    press(extendedKey(scan::ALT_W));
    EXPECT_EQ(s.sensors.wxStationIndex, step.wxIndex);
    EXPECT_EQ(station.row(22), step.row22);
    if (step.wxIndex < 0) {
      EXPECT_EQ(station.screen.rowText(1).substr(16, 34), spaces(34));
    }
  }
}

TEST_F(HookingTest, ATrackedStationPastTheEastLimitIsDrawnWestOfTheNewCentre) {
  const int index = addStation("K1AAA", "3900.00N", "07400.00W");
  followTrackedStation(s, index);
  const double limitLon = 64 / (s.map.cosCentreLat * 75);
  EXPECT_DOUBLE_EQ(s.map.mapCentreLat, 39);
  EXPECT_NEAR(s.map.mapCentreLon, 74 - 0.8 * limitLon, 1e-9);
}

TEST_F(HookingTest, TheHookStaysOnItsStationWhenEntriesShift) {
  addStation("K1AAA", "3900.00N", "07600.00W");
  addStation("K2BBB", "3910.00N", "07610.00W");
  t.hooked = ON;
  t.hookedIndex = 2;
  deletePosit(s, 1);
  EXPECT_EQ(t.hookedIndex, 1);
  EXPECT_EQ(t.PositList[1].callsign(), "K2BBB    ");
  t.hooked = ON;
  deletePosit(s, 1);
  EXPECT_EQ(t.hookedIndex, -1);
}

TEST_F(HookingTest, AnAlarmWhoseStationWasDeletedDoesNotMoveTheView) {
  addStation("K1AAA", "3900.00N", "07600.00W");
  addStation("K2BBB", "3910.00N", "07610.00W");
  t.alarmIndex = 2;
  s.tables.alarmTriggered = ON;
  deletePosit(s, 2);
  t.positIndex = 1;
  s.settings.xmtOn = OFF;  // no sending tone among the beeps
  housekeeping(s);
  EXPECT_EQ(t.positIndex, 1);
  EXPECT_EQ(station.speaker.tones().size(), 10u);
}

}  // namespace
}  // namespace zeko
