// The demo stations that take part in messages, through the built-in TNC: the capture names
// them, a message to one is acknowledged from its second copy on, and now and then one sends
// the station a message, repeated until the station's acknowledgement is heard.
#include <gtest/gtest.h>

#include <string>

#include "devices/tnc_simulator.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

constexpr const char* CAPTURE = "loop\t2000\nanswers\tKB3QZD\n1990\tW3QZA>BEACON:late\n";

class CorrespondentTest : public ::testing::Test {
 protected:
  CorrespondentTest() { clock.set({1996, 9, 21}, (15 * 3600 + 30 * 60) * 100); }

  // The built-in TNC as the station leaves it after initialisation, in converse mode.
  std::unique_ptr<SerialChannel> openTnc(const std::string& myCall) {
    auto tnc = openTncSimulator(clock, CAPTURE, 2048);
    tnc->write("\x03\rEcho off\rAUTOLF off\rMYCALL " + myCall + "\rUN ZEKO via RELAY\rconv\r");
    drain(*tnc);
    return tnc;
  }
  std::string drain(SerialChannel& tnc) { return tnc.read(tnc.bytesWaiting()); }
  // What the TNC prints over the seconds given.
  std::string heardFor(SerialChannel& tnc, double seconds) {
    std::string heard;
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      clock.advance(10);
      heard += drain(tnc);
    }
    return heard;
  }

  SimulatedClock clock;
};

TEST(CorrespondentCapture, AnswersLineNamesAStation) {
  const ParsedTraffic parsed = parseDemoTraffic("answers\tKB3QZD\nanswers\tNOT A CALL\n");
  EXPECT_EQ(parsed.traffic.correspondents, std::vector<std::string>{"KB3QZD"});
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].lineNumber, 2);
}

TEST_F(CorrespondentTest, MessageIsAcknowledgedFromItsSecondCopyOn) {
  auto tnc = openTnc("N0ZEK");
  tnc->write("KB3QZD   :Meet at the dock{4\r");
  EXPECT_EQ(heardFor(*tnc, 10), "N0ZEK>ZEKO,RELAY*:KB3QZD   :Meet at the dock{4\r");
  tnc->write("KB3QZD   :Meet at the dock{4\r");
  const std::string heard = heardFor(*tnc, 10);
  EXPECT_NE(heard.find("KB3QZD>ZEKO,RELAY*:N0ZEK    :ack4\r"), std::string::npos) << heard;
  // Another station's message is not answered, nor is an ack.
  tnc->write("W3QZA    :Hello{5\rKB3QZD   :ack7\rKB3QZD   :ack7\r");
  EXPECT_EQ(heardFor(*tnc, 10).find("N0ZEK    :"), std::string::npos);
}

TEST_F(CorrespondentTest, CorrespondentWritesToTheOwnCallUntilAcknowledged) {
  auto tnc = openTnc("W1XYZ");
  EXPECT_EQ(heardFor(*tnc, 149), "");
  const std::string line =
      "KB3QZD>ZEKO,RELAY*:W1XYZ    :Copy your position fine from the "
      "committee boat{1\r";
  // Sent at once, then again 14 and 23 seconds later while no ack comes.
  EXPECT_EQ(heardFor(*tnc, 2), line);
  EXPECT_EQ(heardFor(*tnc, 12), "");
  EXPECT_EQ(heardFor(*tnc, 3), line);
  EXPECT_EQ(heardFor(*tnc, 22), line);
  tnc->write("KB3QZD   :ack1\r");
  // Only the own ack, back from the digipeater; the next message comes ten minutes on.
  EXPECT_EQ(heardFor(*tnc, 300), "W1XYZ>ZEKO,RELAY*:KB3QZD   :ack1\r");
}

}  // namespace
}  // namespace zeko
