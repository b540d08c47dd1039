// The demo capture's text form, the replay's pace on a simulated clock (across midnight too)
// and the report times it renews.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/demo_traffic.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

// The tests follow the demo traffic from text to replay. The parser turns seconds into hundredths
// and collects bad lines beside the good ones; DemoReplay hands out what has fallen due since it
// was last asked, and freshenTimeStamps puts the present time into reports. Time moves only when a
// test advances the simulated clock, so each takeDue result depends on the waits before it. The
// stamp tests call the renewal directly, with fixed times.
TEST(DemoTraffic, ReadsTheCaptureAndListsTheLinesItCannot) {
  ParsedTraffic parsed = parseDemoTraffic(
      "# a comment\n"
      "loop\t90\r\n"
      "0\tW3QZA>ZEKO:one\n"
      "\n"
      "12.5\tK3QZB>BEACON:two\twith a tab\n"
      "12.75\tN3QZC>ZEKO:three\n"
      "13\tN3QZC>ZEKO:two\rlines\n"
      "no tab here\n"
      "1x\tN3QZC>ZEKO:bad time\n"
      "3.125\tN3QZC>ZEKO:too many decimals\n"
      "11\tN3QZC>ZEKO:backwards\n"
      "20\t\n"
      "loop\t80\n"
      "95\tN3QZC>ZEKO:past the loop\n");
  ASSERT_EQ(parsed.traffic.lines.size(), 3u);
  // 90 seconds are 9000 hundredths. The second loop line, with 80, is reported and does not
  // replace the first.
  EXPECT_EQ(parsed.traffic.loopHundredths, 9000);
  EXPECT_EQ(parsed.traffic.lines[0].atHundredths, 0);
  EXPECT_EQ(parsed.traffic.lines[0].text, "W3QZA>ZEKO:one");
  EXPECT_EQ(parsed.traffic.lines[1].atHundredths, 1250);
  // Only the first tab separates time from text; later ones belong to the packet.
  EXPECT_EQ(parsed.traffic.lines[1].text, "K3QZB>BEACON:two\twith a tab");
  EXPECT_EQ(parsed.traffic.lines[2].atHundredths, 1275);
  std::vector<int> problemLines;
  for (const TrafficProblem& p : parsed.problems) problemLines.push_back(p.lineNumber);
  EXPECT_EQ(problemLines, (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14}));
}

class DemoReplayTest : public ::testing::Test {
 protected:
  void startAt(int hour, int minute, int second) {
    clock.set({1996, 9, 21}, ((hour * 60 + minute) * 60 + second) * 100LL);
  }
  // The clock counts hundredths. Adding 0.5 rounds to the nearest one, since a product such as
  // 10.49 * 100 can fall just below the whole number and would be cut short.
  void wait(double seconds) { clock.advance(static_cast<std::int64_t>(seconds * 100 + 0.5)); }

  SimulatedClock clock;
  // Two lines share 10.50 seconds to show that they come together and in order. The loop runs ten
  // seconds past the last line.
  DemoTraffic traffic{{{0, "W3QZA>BEACON:first"},
                       {1050, "K3QZB>BEACON:second"},
                       {1050, "N3QZC>BEACON:third"},
                       {2000, "K3QZD>BEACON:fourth"}},
                      3000};
};

TEST_F(DemoReplayTest, PlaysTheLinesAtTheirTimesInALoop) {
  startAt(23, 59, 40);  // the second pass starts after midnight
  DemoReplay replay(traffic, clock);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(replay.takeDue(), Lines{"W3QZA>BEACON:first"});
  // The waits add up to 10.49 and then 10.50 seconds, so a line is held until its exact hundredth
  // and is due on it.
  wait(10.49);
  EXPECT_EQ(replay.takeDue(), Lines{});
  wait(0.01);
  EXPECT_EQ(replay.takeDue(), (Lines{"K3QZB>BEACON:second", "N3QZC>BEACON:third"}));
  wait(9.49);
  EXPECT_EQ(replay.takeDue(), Lines{});
  // This reaches 20 seconds, which is midnight exactly.
  wait(0.01);
  EXPECT_EQ(replay.takeDue(), Lines{"K3QZD>BEACON:fourth"});
  wait(9.99);
  EXPECT_EQ(replay.takeDue(), Lines{});
  // At 30 seconds the second pass begins, at 00:00:10 of the next day.
  wait(0.01);
  EXPECT_EQ(replay.takeDue(), Lines{"W3QZA>BEACON:first"});
  // Up to 50 seconds: the second pass has lines at 40.50 and, just due, at 50.
  wait(20);
  EXPECT_EQ(replay.takeDue(),
            (Lines{"K3QZB>BEACON:second", "N3QZC>BEACON:third", "K3QZD>BEACON:fourth"}));
}

TEST_F(DemoReplayTest, AfterALongSilenceOnlyTheLastPassIsHeard) {
  startAt(12, 0, 0);
  DemoReplay replay(traffic, clock);
  replay.takeDue();
  // 225 seconds on, the eighth pass began at 210. The window reaches back to 195, so the fourth
  // line at 200 is heard and everything earlier is dropped.
  wait(30 * 7 + 15);
  // Due in the last 30 seconds: fourth (at 7 passes + 20 - 30), first and second of pass 8.
  EXPECT_EQ(replay.takeDue(),
            (std::vector<std::string>{"K3QZD>BEACON:fourth", "W3QZA>BEACON:first",
                                      "K3QZB>BEACON:second", "N3QZC>BEACON:third"}));
  // At 230 seconds the fourth line is due again, 20 into its pass: the skipped passes do not shift
  // the loop.
  wait(5);
  EXPECT_EQ(replay.takeDue(), std::vector<std::string>{"K3QZD>BEACON:fourth"});
}

TEST_F(DemoReplayTest, TimeStampedReportsArriveWithThePresentTime) {
  startAt(15, 30, 45);
  DemoReplay replay({{{0, "W3QZA>ZEKO,RELAY*:@141902/3917.40N/07636.72W-Fells Point"}}, 6000},
                    clock);
  // Day, hour and minute are replaced, 21 and 15:30; this form has no seconds.
  EXPECT_EQ(replay.takeDue(),
            std::vector<std::string>{"W3QZA>ZEKO,RELAY*:@211530/3917.40N/07636.72W-Fells Point"});
}

TEST(FreshenTimeStamps, RenewsReportTimesOnly) {
  const StampTime now{1996, 9, 21, 15, 30, 45};
  // NMEA sentences take hour, minute and second, and RMC its date as day, month and year. A
  // checksum is worked out again: the changed digits of the RMC case XOR to 07, turning 0A into
  // 0D. A sentence without a checksum gets none.
  struct Case {
    const char* heard;
    const char* fresh;
  } cases[] = {
      {"W3QZA>ZEKO,RELAY*:@141902/3917.40N/07636.72W-Fells Point",
       "W3QZA>ZEKO,RELAY*:@211530/3917.40N/07636.72W-Fells Point"},
      {"N3ZQM-9>ZEKO:z142301/3941.63N/07543.05W>068/060/RMC Fix",
       "N3ZQM-9>ZEKO:z211530/3941.63N/07543.05W>068/060/RMC Fix"},
      {"N3QZZ>ZEKO:HAMFEST  *131120/3957.06N/07645.06W.York hamfest",
       "N3QZZ>ZEKO:HAMFEST  *211530/3957.06N/07645.06W.York hamfest"},
      {"K2ZQT-9>ZEKO:$GPRMC,230042,A,4013.6169,N,07444.2559,W,055.3,021.7,140996,,*0A",
       "K2ZQT-9>ZEKO:$GPRMC,153045,A,4013.6169,N,07444.2559,W,055.3,021.7,210996,,*0D"},
      {"N3ZQY-7>ZEKO:$GPGGA,230011,3910.2859,N,07639.6915,W,1,07,1.1,03001,M,-34.0,M,,*6D",
       "N3ZQY-7>ZEKO:$GPGGA,153045,3910.2859,N,07639.6915,W,1,07,1.1,03001,M,-34.0,M,,*6A"},
      {"KA3ZQT>BEACON:$GPGGA,230800,3843.26,N,07504.56,W",
       "KA3ZQT>BEACON:$GPGGA,153045,3843.26,N,07504.56,W"},
      {"KC3ZQU>ZEKO:230800,3843.26,N,07504.56,W,1,05,1.8,12,M",
       "KC3ZQU>ZEKO:153045,3843.26,N,07504.56,W,1,05,1.8,12,M"},
      // A status text keeps the time it was entered; nothing else carries a report time.
      {"W3QZA>ZEKO:@131842/Monitoring 145.01", "W3QZA>ZEKO:@131842/Monitoring 145.01"},
      {"K3QZB>BEACON:!3924.06N/07636.12W#RELAY digi",
       "K3QZB>BEACON:!3924.06N/07636.12W#RELAY digi"},
      {"N3QZP>ZEKO:K3QZR    :ack2", "N3QZP>ZEKO:K3QZR    :ack2"},
      {"N3ZQW ZEKO:@141904/3945.10N/07520.30W-no header",
       "N3ZQW ZEKO:@141904/3945.10N/07520.30W-no header"},
      {"W3QZA>ZEKO:@1419x2/3917.40N/07636.72W-", "W3QZA>ZEKO:@1419x2/3917.40N/07636.72W-"},
      {"W3QZA>ZEKO:@", "W3QZA>ZEKO:@"},
  };
  // With no third argument, zulu stamps and GPS fixes take the same time as local ones.
  for (const Case& c : cases) EXPECT_EQ(freshenTimeStamps(c.heard, now), c.fresh) << c.heard;
}

TEST(FreshenTest, ZuluStampsAndGpsFixesTakeTheZuluTime) {
  const StampTime now{1996, 12, 31, 21, 30, 45};
  // Five hours past 21:30 on the last day of December carry into the next day, month and year.
  const StampTime zulu = shiftHours(now, 5);
  EXPECT_EQ(zulu.year, 1997);
  EXPECT_EQ(zulu.month, 1);
  EXPECT_EQ(zulu.day, 1);
  EXPECT_EQ(zulu.hour, 2);
  // Going back from two o'clock on 1 March lands on 29 February, as 1996 is a leap year.
  EXPECT_EQ(shiftHours(StampTime{1996, 3, 1, 2, 0, 0}, -5).day, 29);
  // The z stamp takes day 01 and 02:30 from the shifted time.
  EXPECT_EQ(freshenTimeStamps("N3ZQM-9>ZEKO:z142301/3941.63N/07543.05W>068/060/RMC", now, zulu),
            "N3ZQM-9>ZEKO:z010230/3941.63N/07543.05W>068/060/RMC");
  // The @ stamp stays local even when a zulu time is given: day 31, 21:30.
  EXPECT_EQ(freshenTimeStamps("W3QZA>ZEKO:@141902/3917.40N/07636.72W-Fells Point", now, zulu),
            "W3QZA>ZEKO:@312130/3917.40N/07636.72W-Fells Point");
  // A fix without its sentence name is still zulu, written as hour, minute and second: 023045.
  EXPECT_EQ(freshenTimeStamps("KC3ZQU>ZEKO:230800,3843.26,N,07504.56,W,1,05,1.8,12,M", now, zulu),
            "KC3ZQU>ZEKO:023045,3843.26,N,07504.56,W,1,05,1.8,12,M");
}

}  // namespace
}  // namespace zeko
