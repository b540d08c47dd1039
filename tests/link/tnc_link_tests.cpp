// The TNC link: how lines are cut from the bytes on channel 1, bounded by the TNC's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "link/tnc_link.h"
#include "road/heard_lines.h"
#include "support/hearing.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

class LinkTest : public HearingTest {};

TEST_F(LinkTest, LeadingControlCharactersAreDropped) {
  station.tnc().feed(std::string("\n\x01\0\x1f", 4) + "N0ABC>BEACON:Monitoring 146.52\r");
  readPackets(s);
  EXPECT_EQ(s.tables.LatestList[1].callsign(), "N0ABC    ");
}

TEST_F(LinkTest, CharactersAbovePlainTextAreNotControlCharacters) {
  hear("\xB0\xB1\xB2>BEACON:Monitoring 146.52");
  EXPECT_EQ(s.tables.LatestList[1].callsign(), "\xB0\xB1\xB2      ");
}

TEST_F(LinkTest, LineWithoutCarriageReturnIsDeliveredAfterOneSecond) {
  station.tnc().feed("N0ABC>BEACON:no line end");
  const double start = s.timer();
  readPackets(s);
  EXPECT_NEAR(s.timer() - start, 1.0, 0.011);
  EXPECT_EQ(latestText(1), "N0ABC     141200 no line end");
  EXPECT_EQ(s.intake.tncBuffer, "");
}

TEST_F(LinkTest, PartialLineIsCompletedWhenTheRestArrives) {
  station.tnc().feed("N0ABC>BEACON:Monit");
  bool arrived = false;
  station.pump.onPoll = [&] {
    if (!arrived) station.tnc().feed("oring 146.52\r");
    arrived = true;
  };
  readPackets(s);
  EXPECT_EQ(latestText(1), "N0ABC     141200 Monitoring 146.52");
}

TEST_F(LinkTest, BurstGoesOnWhileTheBufferHoldsACompleteLine) {
  // Two lines and the start of a third in one read: both lines are taken at once, without
  // waiting for the next packet; the unfinished one waits for its end.
  station.tnc().feed("N0ABC>BEACON:first line\rN0XYZ>BEACON:second line\rK3ZQN>BEA");
  const double start = s.timer();
  readPackets(s);
  EXPECT_LT(s.timer() - start, 0.5);
  EXPECT_EQ(s.tables.latestCount, 2);
  EXPECT_EQ(latestText(2), "N0XYZ     141200 second line");
  EXPECT_EQ(s.intake.tncBuffer, "K3ZQN>BEA");

  hear("CON:third line");
  EXPECT_EQ(latestText(3), "K3ZQN     141200 third line");
}

TEST_F(LinkTest, BurstGoesOnWhileBytesWait) {
  // A small receive buffer: the second line moves in while the first is processed.
  station.tnc().setCapacity(20);
  station.tnc().feed("N0ABC>BEACON:first line\r\nN0XYZ>BEACON:second line\r\n");
  readPackets(s);
  EXPECT_EQ(s.tables.latestCount, 2);
}

TEST_F(LinkTest, FlushDropsBufferAndWaitingBytes) {
  s.intake.tncBuffer = "N0ABC>BEA";
  station.tnc().feed("CON:old news\r");
  flushTnc(s);
  EXPECT_EQ(s.intake.tncBuffer, "");
  EXPECT_EQ(station.tnc().bytesWaiting(), 0);
}

// A stream that never ends its lines (a TNC talking to itself, noise on the line) keeps more
// bytes waiting than the read ever empties: past the TNC's receive buffer the run is taken as a
// line, which is too long to be a packet, so the buffer stays bounded.
TEST_F(LinkTest, RunWithoutLineEndsIsTakenInLongLinesOfAtMostTwoBuffers) {
  station.tnc().feed(std::string(100000, 'x'));
  readPackets(s);
  EXPECT_EQ(left(station.row(25), 4), "Long");
  EXPECT_LE(s.intake.tncLine.size(), static_cast<std::size_t>(2 * TNC_BUFFER_BYTES));
  EXPECT_LE(s.intake.tncBuffer.size(), static_cast<std::size_t>(TNC_BUFFER_BYTES));
  hear("K9ABC>BEACON:Monitoring 146.52");
  EXPECT_EQ(left(station.row(25), 4), "New:");
}

}  // namespace
}  // namespace zeko
