// The key dispatcher's steps around every command: the packet view ends, the key is kept, the
// hook is let go off the map, the page keys zoom by their factors (the upper-casing gives some
// other keys their codes), and commands that belong to the map do nothing elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "commands/hooking.h"
#include "core/text.h"
#include "frame/keys.h"
#include "platform/keyboard.h"
#include "stations/lists.h"
#include "stations/tables.h"
#include "support/test_station.h"

namespace zeko {
namespace {

class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override { station.showMap(39, 76, 64); }
  void press(const std::string& key) {
    station.keyboard.press(key);
    handleKey(s);
  }
  // Ins, with the editor it opens answered by Enter to every question and "n" at the end.
  void pressInsAndDecline() {
    station.keyboard.press(extendedKey(scan::INS));
    for (int i = 0; i < 5; ++i) station.keyboard.press("\r");
    station.keyboard.press("n");
    station.keyboard.press("\r");
    handleKey(s);
  }
  void addStationAtCentre() {
    addPosit(s, "K1AAA     ");
    t.PositList[1] = "K1AAA     141200 @141155/3900.00N/07600.00W>090/045 report";
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST_F(KeysTest, AnyKeyEndsThePacketViewAndIsKeptUpperCased) {
  for (const std::string& key :
       {std::string("d"), std::string("z"), std::string("\x04"), extendedKey(scan::F1)}) {
    s.intake.viewOn = ON;
    press(key);
    EXPECT_FALSE(isOn(s.intake.viewOn));
    EXPECT_EQ(s.frame.lastCommandKey, upper(key));
  }
  // "d" acted as D: dead reckoning off, and the panel drawn again at once.
  EXPECT_FALSE(isOn(s.settings.drOn));
  EXPECT_FALSE(isOn(s.frame.panelDirty));
}

TEST_F(KeysTest, PageKeysZoomTheMapByTheirFactors) {
  struct Case {
    std::string key;
    double range;
  } cases[] = {
      {extendedKey(scan::PGDN), 32},
      {extendedKey(scan::PGUP), 128},
      {extendedKey(scan::CTRL_PGUP), 512},
      {extendedKey(scan::CTRL_PGDN), 8},
      // Shift-F3 shares Ctrl-PgDn's code once upper-cased.
      {extendedKey(static_cast<char>(86)), 8},
      {extendedKey(scan::HOME), 64},
  };
  for (const auto& c : cases) {
    s.map.viewRange = 64;
    s.map.cursorLat = 39.5;
    s.map.cursorLon = 76.5;
    press(c.key);
    EXPECT_DOUBLE_EQ(s.map.viewRange, c.range) << int(c.key[1]);
    // The map is centred on the cursor.
    EXPECT_DOUBLE_EQ(s.map.mapCentreLat, 39.5);
    EXPECT_DOUBLE_EQ(s.map.mapCentreLon, 76.5);
  }
}

TEST_F(KeysTest, CtrlLeftActsAsDelOnTheHookedStation) {
  addStationAtCentre();
  s.map.cursorLat = 39;
  s.map.cursorLon = 76;
  press("\r");
  ASSERT_TRUE(isOn(t.hooked));
  press(extendedKey(scan::CTRL_LEFT));
  EXPECT_EQ(t.positCount, 0);
}

TEST_F(KeysTest, InsMovesTheHookedStationOrElseTheUnplacedOwnStation) {
  addStationAtCentre();
  s.map.cursorLat = 39;
  s.map.cursorLon = 76;
  // Right after the questions the own station is the one to place, even after another
  // station was hooked and let go again.
  s.tables.ownPositionUnset = ON;
  t.hookedIndex = 0;
  press("\r");
  ASSERT_EQ(t.hookedIndex, 1);
  pressInsAndDecline();
  EXPECT_EQ(t.positIndex, 1);
  press("u");
  pressInsAndDecline();
  EXPECT_EQ(t.positIndex, 0);
  // Once the own station is placed, Ins needs a hook.
  s.tables.ownPositionUnset = OFF;
  t.positIndex = 1;
  press(extendedKey(scan::INS));
  EXPECT_EQ(t.positIndex, 1);
  press("\r");
  t.positIndex = 0;
  pressInsAndDecline();
  EXPECT_EQ(t.positIndex, 1);
}

TEST_F(KeysTest, OffTheMapAKeyLetsGoOfTheHookAndAltADoesNothing) {
  addStationAtCentre();
  s.map.cursorLat = 39;
  s.map.cursorLon = 76;
  press("\r");
  ASSERT_TRUE(isOn(t.hooked));
  s.settings.showAllStations = OFF;
  press("l");
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Latest);
  EXPECT_FALSE(isOn(t.hooked));
  EXPECT_TRUE(isOn(s.settings.showAllStations));
  press(extendedKey(scan::ALT_A));
  EXPECT_EQ(s.frame.lastCommandKey, extendedKey(scan::ALT_A));
  EXPECT_EQ(t.positCount, 1);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Latest);
}

TEST_F(KeysTest, EnterOnTheListLineUnderTheCursor) {
  addLatest(s, "K7NEW     ");
  setBeaconText(s, "Never sent a position");
  press("l");
  // On the underline row and on the own station's line, Enter finds no entry to work on.
  for (int line : {-1, 0}) {
    ASSERT_EQ(listCursorLine(s), line);
    press("\r");
    EXPECT_EQ(station.row(25).find("HOOKED COMMANDS"), std::string::npos);
    press(extendedKey(scan::DOWN));
  }
  ASSERT_EQ(listCursorLine(s), 1);
  station.pump.onPoll = [&] {
    EXPECT_EQ(station.row(25),
              "*****|   HOOKED COMMANDS:   Show,  All beacons,  Create posit,  Delete   |*****");
    station.pump.onPoll = nullptr;
  };
  press("\r");
  EXPECT_EQ(station.row(25), "");
}

}  // namespace
}  // namespace zeko
