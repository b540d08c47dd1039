// Messages between stations: queueing with S, numbering, the on-air text, the message pass and
// its retries, acknowledgements releasing the next message, incoming messages with their
// acks, rejections and duplicates, the window's lines and the E and K keys.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "road/heard_lines.h"
#include "stations/lists.h"
#include "stations/tables.h"
#include "support/test_station.h"
#include "transmit/messages.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

class MessageTest : public ::testing::Test {
 protected:
  // The operator presses S and types the addressee and the text.
  void send(const std::string& to, const std::string& text) {
    type(to);
    type(text);
    s.frame.lastCommandKey = "S";
    sendMessage(s);
    s.frame.lastCommandKey.clear();
  }
  void type(const std::string& text) {
    for (const char c : text) station.keyboard.press(std::string(1, c));
    station.keyboard.press("\r");
  }
  // A monitor line read the way the main loop reads it.
  void hear(const std::string& line) {
    station.tnc().feed(line + "\r\n");
    readPackets(s);
  }
  std::string sentSince(std::size_t from) { return station.tnc().sent().substr(from); }
  std::size_t sentSoFar() { return station.tnc().sent().size(); }
  // Occurrences of `packet` and its carriage return in what was sent from `from` on.
  int timesSent(const std::string& packet, std::size_t from = 0) {
    const std::string sent = sentSince(from);
    int n = 0;
    for (std::size_t at = sent.find(packet + "\r"); at != std::string::npos;
         at = sent.find(packet + "\r", at + 1))
      ++n;
    return n;
  }

  TestStation station;
  State& s = station.s;
  TransmitState& tx = s.transmit;
};

TEST_F(MessageTest, MessageGoesOutAtOnceInItsOnAirFormAndIsLogged) {
  send("w3zqg", "Meet at the dock");
  EXPECT_EQ(tx.outMsgCount, 1);
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    :Meet at the dock{1");
  EXPECT_EQ(sentSince(0), "W3ZQG    :Meet at the dock{1\r");
  EXPECT_EQ(s.tables.AllBeaconList[s.tables.allCount].trimmedText(),
            ">W3ZQG    :Meet at the dock{1");
  // Sent with the first pass, so its period has grown once.
  EXPECT_DOUBLE_EQ(tx.msgPeriod[1], 14);
  EXPECT_EQ(station.row(23), "To W3ZQG    :Meet at the dock");
  EXPECT_EQ(station.row(25),
            " ***  ZEKO msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  ***");
  EXPECT_TRUE(isOn(s.frame.msgWindowShown));
}

TEST_F(MessageTest, TextIsCutTo67AndAnEmptyAddresseeMeansThePreviousOne) {
  const std::string seventy(70, 'x');
  send("W3ZQG", seventy);
  send("", "second");
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    :" + std::string(67, 'x') + "{1");
  EXPECT_EQ(tx.OutMsgList[2], "W3ZQG    :second{2");
}

TEST_F(MessageTest, EmptyTextQueuesNothing) {
  send("W3ZQG", "");
  EXPECT_EQ(tx.outMsgCount, 0);
  EXPECT_EQ(tx.msgNumber, 0);
  EXPECT_EQ(sentSince(0), "");
}

TEST_F(MessageTest, NumbersRunOneToNineAndTheAckMatchesOnlyTheOldestOfANumber) {
  for (int i = 1; i <= 9; ++i) send("W3ZQG", "text " + std::to_string(i));
  // With nine queued and the window up a tenth is refused unless one is finished; with the
  // window gone (another screen) it is taken.
  showLatest(s);
  send("W3ZQG", "text 10");
  ASSERT_EQ(tx.outMsgCount, 10);
  EXPECT_EQ(tx.OutMsgList[9], "W3ZQG    :text 9{9");
  EXPECT_EQ(tx.OutMsgList[10], "W3ZQG    :text 10{1");
  // Only the first to that station has gone out.
  EXPECT_EQ(sentSince(0), "W3ZQG    :text 1{1\r");
  const std::size_t before = sentSoFar();
  hear("W3ZQG>ZEKO:N0ZEK    :ack1");
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    *ACK* 1{1");
  EXPECT_EQ(tx.OutMsgList[10], "W3ZQG    :text 10{1");
  // The ack released the second at once, and is not answered itself.
  EXPECT_EQ(sentSince(before), "W3ZQG    :text 2{2\r");
  EXPECT_DOUBLE_EQ(tx.msgPeriod[2], 14);
}

TEST_F(MessageTest, SecondMessageToAStationWaitsForTheAckOfTheFirst) {
  send("W3ZQG", "first");
  send("W3ZQG", "second");
  send("K3ZQN", "other");
  EXPECT_EQ(sentSince(0), "W3ZQG    :first{1\rK3ZQN    :other{3\r");
  // Retries on the decaying period: 14, 23, 36.5 … up to 750, the second still waiting.
  double period = 14;
  for (int retry = 0; retry < 14; ++retry) {
    station.runFor(period + 0.5);
    const std::size_t before = sentSoFar();
    runMessagePass(s);
    EXPECT_EQ(timesSent("W3ZQG    :first{1", before), 1) << retry;
    EXPECT_EQ(timesSent("W3ZQG    :second{2", before), 0) << retry;
    period = std::min(1.5 * period + 2, 750.0);
    EXPECT_NEAR(tx.msgPeriod[1], period, 1e-9) << retry;
  }
  EXPECT_DOUBLE_EQ(tx.msgPeriod[1], 750);
  const std::size_t before = sentSoFar();
  hear("W3ZQG>ZEKO:N0ZEK    :ACK1");
  EXPECT_EQ(sentSince(before), "W3ZQG    :second{2\r");
}

TEST_F(MessageTest, RejectionFinishesTheMessageAndUnknownAcksAreIgnored) {
  send("W3ZQG", "first");
  hear("K3ZQN>ZEKO:N0ZEK    :ack1");  // another station
  hear("W3ZQG>ZEKO:N0ZEK    :ack7");  // another number
  hear("W3ZQG>ZEKO:N0ABC    :ack1");  // for another station
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    :first{1");
  hear("W3ZQG>ZEKO:N0ZEK    :rej1");
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    *REJ* {1");
  EXPECT_EQ(station.row(23), "To W3ZQG    *REJ*");
  // Finished: no more retries, and the ToGo box shows no message due.
  station.runFor(30);
  const std::size_t before = sentSoFar();
  runMessagePass(s);
  EXPECT_EQ(sentSince(before), "");
  EXPECT_FALSE(isOn(tx.anyMsgPending));
}

TEST_F(MessageTest, ShortMessageIsFinishedByItsAckToo) {
  send("W3ZQG", "ok");
  hear("W3ZQG>ZEKO:N0ZEK    :ack1");
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    *ACK* ");
  station.runFor(30);
  const std::size_t before = sentSoFar();
  runMessagePass(s);
  EXPECT_EQ(sentSince(before), "");
}

TEST_F(MessageTest, TForcesAndMWithTheWindowUpSendsWithoutTouchingTheSchedule) {
  send("W3ZQG", "first");
  const double due = tx.msgNextDue[1];
  for (const char* key : {"T", "M"}) {
    const std::size_t before = sentSoFar();
    s.frame.lastCommandKey = key;
    runMessagePass(s);
    EXPECT_EQ(sentSince(before), "W3ZQG    :first{1\r") << key;
    EXPECT_DOUBLE_EQ(tx.msgNextDue[1], due) << key;
    EXPECT_DOUBLE_EQ(tx.msgPeriod[1], 14) << key;
  }
  // M without the window only shows it; transmission off, nothing goes unless forced.
  showLatest(s);
  s.settings.xmtOn = OFF;
  std::size_t before = sentSoFar();
  s.frame.lastCommandKey = "M";
  runMessagePass(s);
  EXPECT_EQ(sentSince(before), "");
  station.runFor(20);
  s.frame.lastCommandKey.clear();
  runMessagePass(s);
  EXPECT_EQ(sentSince(before), "");
}

TEST_F(MessageTest, IncomingMessageIsStoredShownLoggedAndAcknowledged) {
  hear("W3ZQG>ZEKO,RELAY*:N0ZEK    :Meet at the dock{5");
  ASSERT_EQ(tx.inMsgCount, 1);
  EXPECT_EQ(tx.InMsgList[1], "W3ZQG    :Meet at the dock{5");
  EXPECT_EQ(station.row(23), "Fm W3ZQG    :Meet at the dock");
  EXPECT_EQ(left(station.row(25), 4), "Msg:");
  EXPECT_EQ(s.tables.AllBeaconList[s.tables.allCount].trimmedText(), "W3ZQG     :Meet at the doc");
  EXPECT_EQ(sentSince(0), "W3ZQG    :ack5\r");
  bool newMessageTone = false;
  for (const ToneRecord& t : station.speaker.tones())
    newMessageTone |= t.frequencyHz == 1000 && t.ticks == 3;
  EXPECT_TRUE(newMessageTone);
}

TEST_F(MessageTest, MessagesForOthersAndAcksAreNeverAnswered) {
  hear("W3ZQG>ZEKO:K3ZQN    :Meet at the dock{5");
  hear("W3ZQG>ZEKO:N0ZEK    :ack3");
  EXPECT_EQ(tx.inMsgCount, 0);
  EXPECT_EQ(sentSince(0), "");
  // Without a number the ack has none; with transmission off nothing is answered.
  hear("W3ZQG>ZEKO:N0ZEK    :no number here");
  EXPECT_EQ(sentSince(0), "W3ZQG    :ack\r");
  s.settings.xmtOn = OFF;
  hear("W3ZQG>ZEKO:N0ZEK    :another{2");
  EXPECT_EQ(tx.inMsgCount, 2);
  EXPECT_EQ(sentSince(0), "W3ZQG    :ack\r");
}

TEST_F(MessageTest, DuplicateIsAcknowledgedAgainAndCountedAndTheSixthCopyWarns) {
  const std::string line = "W3ZQG>ZEKO:N0ZEK    :Meet at the dock{5";
  for (int copy = 1; copy <= 6; ++copy) {
    hear(line);
    EXPECT_EQ(tx.inMsgCount, 1) << copy;
    EXPECT_EQ(timesSent("W3ZQG    :ack5"), copy) << copy;
    if (copy > 1) {
      EXPECT_EQ(station.row(25), "DUPE[ " + std::to_string(copy - 1) + "] " + line) << copy;
    }
    const bool warned = station.row(24).starts_with("Your ACKS to W3ZQG    may not be routed");
    EXPECT_EQ(warned, copy == 6) << copy;
  }
  EXPECT_EQ(tx.inMsgDupes[1], 5);
  EXPECT_EQ(station.row(24),
            "Your ACKS to W3ZQG    may not be routed correctly.  Check your outgoing VIA path");
}

TEST_F(MessageTest, TenOutgoingLeaveRoomForTwelveIncomingAndTheThirteenthIsRejected) {
  for (int i = 1; i <= 10; ++i) {
    tx.OutMsgList[i] = "W3ZQG    :text{" + std::to_string(i % 9 + 1);
    tx.msgNextDue[i] = s.timer() + 100;
  }
  tx.outMsgCount = 10;
  for (int i = 1; i <= 13; ++i)
    hear("K3ZQN>ZEKO:N0ZEK    :message " + std::to_string(i) + "{" + std::to_string(i % 9 + 1));
  EXPECT_EQ(tx.inMsgCount, 12);
  EXPECT_EQ(tx.InMsgList[12], "K3ZQN    :message 12{4");
  // Numbers 4 (the 3rd and 12th) were both taken, of the two numbered 5 only the 4th.
  EXPECT_EQ(timesSent("K3ZQN    :ack4"), 2);
  EXPECT_EQ(timesSent("K3ZQN    :ack5"), 1);
  EXPECT_EQ(timesSent("K3ZQN    :rej5"), 1);
  // The window fills rows 2 to 23 and S is refused.
  EXPECT_EQ(station.row(2), "To W3ZQG    :text");
  EXPECT_EQ(station.row(23), "Fm K3ZQN    :message 12");
  send("W3ZQG", "one more");
  EXPECT_EQ(tx.outMsgCount, 10);
  EXPECT_EQ(station.row(24), "*** Outgoing MSG buffer full!");
}

TEST_F(MessageTest, QueryInAMessageMakesEverythingDueInTenSecondsAndIsStored) {
  s.tables.positCount = 1;
  tx.outMsgCount = 1;
  tx.OutMsgList[1] = "K3ZQN    :text{1";
  tx.msgNextDue[1] = s.timer() + 500;
  hear("W3ZQG>ZEKO:N0ZEK    :?ZEKO?{3");
  const double due = s.timer() + 10;
  EXPECT_DOUBLE_EQ(tx.bcnNextDue, due);
  EXPECT_DOUBLE_EQ(tx.posNextDue, due);
  EXPECT_DOUBLE_EQ(s.tables.uplinkNextDue[1], due);
  EXPECT_DOUBLE_EQ(tx.msgNextDue[1], due);
  EXPECT_EQ(tx.inMsgCount, 1);
  EXPECT_EQ(sentSince(0), "W3ZQG    :ack3\r");
}

TEST_F(MessageTest, AirBytesInTheAckLeaveNoControlCharacterForTheTnc) {
  hear("W3\x01ZQG>ZEKO:N0ZEK    :hello\x03{\x03");
  EXPECT_EQ(tx.inMsgCount, 1);
  EXPECT_EQ(sentSince(0).find_first_of("\x01\x03"), std::string::npos);
  // The control bytes heard are marked where the line came in, the sender's with them.
  EXPECT_EQ(sentSince(0), "W3~ZQG   :ack~\r");
}

TEST_F(MessageTest, WindowStacksOutgoingOverIncomingAndSetsItsBase) {
  hear("W3ZQG>ZEKO:N0ZEK    :first in{1");
  send("W3ZQG", "first out");
  send("K3ZQN", "second out");
  EXPECT_EQ(station.row(21), "To W3ZQG    :first out");
  EXPECT_EQ(station.row(22), "To K3ZQN    :second out");
  EXPECT_EQ(station.row(23), "Fm W3ZQG    :first in");
  EXPECT_EQ(s.geometry.msgWindowBase, 20 * 14);
}

TEST_F(MessageTest, EraseTakesTheFirstFinishedElseTheOldestAndKillTakesTheOldestIncoming) {
  send("W3ZQG", "first");
  send("K3ZQN", "second");
  send("W3ZQG", "third");
  hear("K3ZQN>ZEKO:N0ZEK    :ack2");
  eraseOutgoing(s);  // the finished one
  ASSERT_EQ(tx.outMsgCount, 2);
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    :first{1");
  EXPECT_EQ(tx.OutMsgList[2], "W3ZQG    :third{3");
  const std::size_t before = sentSoFar();
  eraseOutgoing(s);  // none finished: the oldest, and the next starts again
  ASSERT_EQ(tx.outMsgCount, 1);
  EXPECT_EQ(tx.OutMsgList[1], "W3ZQG    :third{3");
  EXPECT_DOUBLE_EQ(tx.msgPeriod[1], CHANGED_PERIOD);
  EXPECT_EQ(sentSince(before), "");
  station.runFor(1);
  runMessagePass(s);
  EXPECT_EQ(sentSince(before), "W3ZQG    :third{3\r");
  EXPECT_EQ(station.row(21), "");
  EXPECT_EQ(station.row(22), "");
  EXPECT_EQ(station.row(23), "To W3ZQG    :third");

  hear("K3ZQN>ZEKO:N0ZEK    :one{1");
  hear("K3ZQN>ZEKO:N0ZEK    :two{2");
  killIncoming(s);
  ASSERT_EQ(tx.inMsgCount, 1);
  EXPECT_EQ(tx.InMsgList[1], "K3ZQN    :two{2");
  EXPECT_EQ(station.row(21), "");
  EXPECT_EQ(station.row(22), "To W3ZQG    :third");
  EXPECT_EQ(station.row(23), "Fm K3ZQN    :two");
  // Without the window up, K only shows it.
  showLatest(s);
  killIncoming(s);
  EXPECT_EQ(tx.inMsgCount, 1);
  EXPECT_EQ(station.row(23), "Fm K3ZQN    :two");
}

}  // namespace
}  // namespace zeko
