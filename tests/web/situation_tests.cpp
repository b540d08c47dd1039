// The snapshot a viewer gets holds what the station's own list screens show, and goes to the
// sink only when something changed, a few times a second at most.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road/heard_lines.h"
#include "situation/situation.h"
#include "stations/lists.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// Feeds packet lines to a test station and checks the Situation made from its tables. The
// fixture's hear() puts a line on the TNC and has the station read it at once. buildSituation()
// returns a snapshot directly, while publishSituation() hands one to the sink that a test has hung
// on the station's platform. The sink keeps snapshots and lines in order of arrival, so tests can
// count deliveries as well as look into them.
struct CountingSink : SituationSink {
  void publish(Situation s) override { snapshots.push_back(std::move(s)); }
  void lineHeard(double, const std::string& line) override { lines.push_back(line); }
  std::vector<Situation> snapshots;
  std::vector<std::string> lines;
};

class SituationTest : public ::testing::Test {
 protected:
  void hear(const std::string& line) {
    station.tnc().feed(line + "\r\n");
    readPackets(station.s);
  }
  TestStation station;
  CountingSink sink;
};

TEST_F(SituationTest, HoldsWhatTheListScreensShow) {
  station.platform.situation = &sink;
  hear("K1AAA>ZEKO:@141200/3858.00N/07630.00W>090/020/Mobile east");
  hear("K1WX>ZEKO:@141200/3856.00N/07632.00W_180/010/T072/R0.5/WXstn(auto)");
  hear("K9EVIL>ZEKO:<script>alert(1)</script>");
  EXPECT_EQ(sink.lines.size(), 3u);
  const Situation n = buildSituation(station.s);

  showPosits(station.s);
  ASSERT_EQ(n.stations.size(), 3u);
  for (std::size_t i = 0; i < n.stations.size(); ++i)
    EXPECT_EQ(n.stations[i].positsLine, station.row(6 + static_cast<int>(i)));
  station.s.frame.lastCommandKey = "L";
  showLatest(station.s);
  ASSERT_EQ(n.latest.size(), 4u);
  // The snapshot's line may run on past the screen's 80 columns, so only that much is compared.
  for (std::size_t i = 0; i < n.latest.size(); ++i)
    EXPECT_EQ(n.latest[i].substr(0, 80), station.row(6 + static_cast<int>(i)));
  // The markup is expected unchanged, so whatever displays this line must insert it as text.
  EXPECT_EQ(n.latest[3], "K9EVIL    141200 <script>alert(1)</script>");
  showAll(station.s);
  ASSERT_EQ(n.all.size(), 3u);
  for (std::size_t i = 0; i < n.all.size(); ++i)
    EXPECT_EQ(n.all[i], station.row(5 + static_cast<int>(i)));

  // One entry is there before anything is heard, which puts K1AAA at 1 and K1WX at 2.
  const SituationStation& wx = n.stations[2];
  EXPECT_EQ(wx.call, "K1WX");
  ASSERT_TRUE(wx.hasWeather);
  EXPECT_EQ(wx.weather.windDirection, 180);
  EXPECT_EQ(wx.weather.windSpeed, 10);
  EXPECT_EQ(wx.weather.temperature, 72);
  EXPECT_DOUBLE_EQ(wx.weather.rain, 0.5);
  // 38 degrees 58.00 minutes is 38 + 58/60 = 38.9667; 76 degrees 30.00 minutes west is -(76 +
  // 30/60) = -76.5.
  EXPECT_NEAR(n.stations[1].lat, 38.9667, 1e-3);
  EXPECT_NEAR(n.stations[1].lon, -76.5, 1e-3);  // east positive
  EXPECT_EQ(n.screen.size(), 640u * 350u);
}

TEST_F(SituationTest, MessagesCarryTheirAcknowledgement) {
  TransmitState& t = station.s.transmit;
  t.outMsgCount = 2;
  // The lists count from 1. The call is padded to nine characters, then comes ':' or, once
  // acknowledged, the *ACK* mark in its place; the number follows '{'.
  t.OutMsgList[1] = "K1AAA    :see you at the net{3";
  t.OutMsgList[2] = "K1BBB    *ACK* ou there?{4";
  t.inMsgCount = 1;
  t.InMsgList[1] = "K1CCC    :hello{7";
  t.inMsgDupes[1] = 2;
  const Situation n = buildSituation(station.s);
  ASSERT_EQ(n.messages.size(), 3u);
  EXPECT_EQ(n.messages[0].state, "pending");
  EXPECT_EQ(n.messages[0].text, "see you at the net");
  EXPECT_EQ(n.messages[0].number, "3");
  EXPECT_EQ(n.messages[1].state, "acknowledged");
  EXPECT_EQ(n.messages[1].call, "K1BBB");
  EXPECT_FALSE(n.messages[2].outgoing);
  EXPECT_EQ(n.messages[2].text, "hello");
  EXPECT_EQ(n.messages[2].repeats, 2);
}

TEST_F(SituationTest, GoesOnlyWhenChangedAndNotTooOften) {
  station.platform.situation = &sink;
  publishSituation(station.s);
  ASSERT_EQ(sink.snapshots.size(), 1u);
  hear("K1AAA>ZEKO:@141200/3858.00N/07630.00W>090/020/Mobile east");
  publishSituation(station.s);
  EXPECT_EQ(sink.snapshots.size(), 1u) << "too soon after the last one";
  // The change just held back is still owed, so the due time lies one period after the snapshot
  // that went out.
  const double due = situationDue(station.s);
  EXPECT_NEAR(due - station.s.timer(), SITUATION_PERIOD, 0.02);
  station.runFor(SITUATION_PERIOD);
  publishSituation(station.s);
  ASSERT_EQ(sink.snapshots.size(), 2u);
  EXPECT_EQ(sink.snapshots[1].stations.size(), 2u);
  // Zero means that nothing is waiting to go.
  EXPECT_EQ(situationDue(station.s), 0);
  station.runFor(SITUATION_PERIOD);
  publishSituation(station.s);
  EXPECT_EQ(sink.snapshots.size(), 2u) << "nothing changed";
}

}  // namespace
}  // namespace zeko
