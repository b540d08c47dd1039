// The built-in TNC as the station talks to it: command mode and its prompt, the answers to
// every command the station sends, converse-mode packets heard back through the digipeater,
// and monitor lines held in command mode and never split by a full receive buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/tnc_simulator.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

class TncSimulatorTest : public ::testing::Test {
 protected:
  TncSimulatorTest() { clock.set({1996, 9, 21}, (15 * 3600 + 30 * 60) * 100); }

  std::string drain(TncSimulator& tnc) { return tnc.read(tnc.bytesWaiting()); }
  // The answer to one command line with the prompt after it taken off.
  std::string answer(TncSimulator& tnc, const std::string& line) {
    tnc.write(line + "\r");
    std::string out = drain(tnc);
    EXPECT_TRUE(out.ends_with("cmd:")) << line << " gave " << out;
    out.resize(out.size() - 4);
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
    return out;
  }
  void wait(double seconds) { clock.advance(static_cast<std::int64_t>(seconds * 100)); }

  SimulatedClock clock;
};

TEST_F(TncSimulatorTest, ControlCGivesTheCommandPrompt) {
  TncSimulator tnc(clock, {}, 2048);
  EXPECT_TRUE(drain(tnc).ends_with("\r\ncmd:"));  // switched on in command mode
  tnc.write("Echo off\rAUTOLF off\r");
  drain(tnc);
  tnc.write("K\r");
  EXPECT_EQ(drain(tnc), "");
  tnc.write("MYCALL N0ZEK\r");  // in converse mode a line is a packet, not a command
  EXPECT_EQ(drain(tnc), "");
  // The handshake before each beacon: control-C, then a carriage return that must give a
  // line reading "cmd:" at once.
  tnc.write("\x03");
  EXPECT_EQ(drain(tnc), "\rcmd:");
  tnc.write("\r");
  EXPECT_EQ(drain(tnc), "\rcmd:");
  tnc.write("MY\r");
  EXPECT_EQ(drain(tnc), "MYCALL NOCALL\rcmd:");
}

TEST_F(TncSimulatorTest, AnswersEveryCommandTheStationSends) {
  TncSimulator tnc(clock, {}, 2048);
  tnc.write("\x03\rEcho off\r");
  drain(tnc);
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"MRPT off", "MRPT was ON"},
      {"FLow off", "FLOW was ON"},
      {"MCOM off", "MCOM was OFF"},
      {"PACLen 128", "PACLEN was 128"},
      {"MSTamp off", "MSTAMP was OFF"},
      {"SCR 0", "SCREENLN was 80"},
      {"ACRD 0", "?EH"},
      {"HEA off", "HEADERLN was OFF"},
      {"UN", "UNPROTO CQ"},
      {"UN ZEKO via RELAY", "UNPROTO was CQ"},
      {"UN ", "UNPROTO ZEKO VIA RELAY"},
      {"DIGi on", "DIGIPEAT was ON"},
      {"LFadd off", "LFADD was OFF"},
      {"ALFP off", "?EH"},
      {"AUTOLF off", "AUTOLF was ON"},
      {"ALFD off", "?EH"},
      {"B E 0", "BEACON was EVERY 0"},
      {"MON ON", "MONITOR was ON"},
      {"MAX 1", "MAXFRAME was 4"},
      {"AX25 off", "AX25L2V2 was ON"},
      {"TXD 50", "TXDELAY was 33"},
      {"MYA echo", "MYALIAS was "},
      {"MYA RELAY", "MYALIAS was ECHO"},
      {"MYCALL n0zek", "MYCALL was NOCALL"},
      {"MY", "MYCALL N0ZEK"},
      {"D", "*** Not connected"},
      {"BT @211530/4012.34N/07456.78W/ZEKO off. TNC only", "BTEXT was "},
      {"BT", "BTEXT @211530/4012.34N/07456.78W/ZEKO off. TNC only"},
      {"UNPROTO ZEKO VIA WIDE,WIDE", "UNPROTO was ZEKO VIA RELAY"},
      {"UN", "UNPROTO ZEKO VIA WIDE,WIDE"},
      {"Echo ON", "ECHO was OFF"},
      {"FLOW on", "FLOW on\rFLOW was OFF"},
      {"BK off", "BK off\rBKONDEL was ON"},
      {"Echo OFF", "Echo OFF\rECHO was ON"},
      {"B E 120", "BEACON was EVERY 0"},
      {"AUTO ON", "AUTOLF was OFF"},
      // Refusals, as the TNC gives them.
      {"MON 2", "?bad"},
      {"PACLEN 300", "?range"},
      {"MYCALL TOOLONGCALL", "?bad"},
      {"UN ZEKO RELAY", "?bad"},
      {"UN ZEKO VIA A,B,C,D,E,F,G,H,I", "?too many"},
      {"C N3QZA", "?EH"},
      {"KISS on", "?EH"},
  };
  for (const Case& c : cases) EXPECT_EQ(answer(tnc, c.line), c.answer) << c.line;
}

// A capture-free TNC set up the way the station leaves it after initialisation.
class ConverseTest : public TncSimulatorTest {
 protected:
  void initialise(TncSimulator& tnc, const std::string& extra = "") {
    tnc.write("\x03\rEcho off\rAUTOLF off\rMYCALL N0ZEK\rUN ZEKO via RELAY,WIDE\r" + extra +
              "conv\r");
    drain(tnc);
  }
};

TEST_F(ConverseTest, APacketComesBackFromTheDigipeater) {
  struct Case {
    const char* setting;
    const char* heard;
  } cases[] = {
      {"", "N0ZEK>ZEKO,RELAY*,WIDE:@211530/4012.34N/07456.78W/Default Posit\r"},
      {"MRPT off\r", "N0ZEK>ZEKO:@211530/4012.34N/07456.78W/Default Posit\r"},
      {"MRPT off\rHEADERLN on\r", "N0ZEK>ZEKO:\r@211530/4012.34N/07456.78W/Default Posit\r"},
  };
  for (const Case& c : cases) {
    TncSimulator tnc(clock, {}, 2048);
    initialise(tnc, c.setting);
    tnc.write("@211530/4012.34N/07456.78W/Default Posit\r");
    wait(1.5);
    EXPECT_EQ(drain(tnc), "") << "heard before the digipeater could repeat it";
    wait(0.5);
    EXPECT_EQ(drain(tnc), c.heard);
  }
}

TEST_F(ConverseTest, WithoutADigipeaterNothingComesBack) {
  TncSimulator tnc(clock, {}, 2048);
  initialise(tnc, "\x03UN ZEKO\r");
  tnc.write("?ZEKO?\r");
  wait(10);
  EXPECT_EQ(drain(tnc), "");
}

TEST_F(ConverseTest, TheTncBeaconIsHeardBackEveryPeriod) {
  TncSimulator tnc(clock, {}, 2048);
  initialise(tnc, "BT Last position/ZEKO off. TNC only\rB E 12\r");
  wait(100);
  EXPECT_EQ(drain(tnc), "");
  wait(22);  // sent at 120 s, repeated 2 s later
  EXPECT_EQ(drain(tnc), "N0ZEK>BEACON,RELAY*,WIDE:Last position/ZEKO off. TNC only\r");
}

TEST_F(ConverseTest, TerminalTypingEchoesABackslashForADeletedCharacter) {
  TncSimulator tnc(clock, {}, 2048);
  initialise(tnc, "Echo on\rBK off\r");
  tnc.write("A\bB\r");
  EXPECT_EQ(drain(tnc), "A\\B\r");
  wait(2);
  EXPECT_EQ(drain(tnc), "N0ZEK>ZEKO,RELAY*,WIDE:B\r");
}

DemoTraffic capture(std::vector<TrafficLine> lines, double loopSeconds) {
  return {std::move(lines), static_cast<std::int64_t>(loopSeconds * 100)};
}

TEST_F(ConverseTest, MonitorLinesWaitWhileInCommandMode) {
  TncSimulator tnc(clock, capture({{100, "W3QZA>BEACON:one"}, {500, "K3QZB>BEACON:two"}}, 60),
                   2048);
  initialise(tnc);
  wait(1);
  EXPECT_EQ(drain(tnc), "W3QZA>BEACON:one\r");
  tnc.write("\x03");
  drain(tnc);
  wait(5);
  EXPECT_EQ(drain(tnc), "") << "monitor lines in command mode";
  tnc.write("K\r");
  EXPECT_EQ(drain(tnc), "K3QZB>BEACON:two\r");
}

TEST_F(ConverseTest, AFullReceiveBufferNeverSplitsALine) {
  std::vector<TrafficLine> lines;
  for (int i = 0; i < 80; ++i) {
    lines.push_back({100, "W3QZA>BEACON:packet " + std::to_string(100 + i) + std::string(40, '.')});
  }
  TncSimulator tnc(clock, capture(lines, 600), 256);
  initialise(tnc);
  wait(1);
  std::string heard;
  for (int pass = 0; pass < 100 && tnc.bytesWaiting() > 0; ++pass) {
    EXPECT_LE(tnc.bytesWaiting(), 256);
    std::string chunk = drain(tnc);
    EXPECT_EQ(chunk.back(), '\r');
    heard += chunk;
  }
  // Whole lines only; when the TNC's memory ran out, the oldest were the ones lost.
  EXPECT_EQ(heard.size() % 64, 0u);
  EXPECT_TRUE(heard.starts_with("W3QZA>BEACON:packet 115."));
  EXPECT_TRUE(heard.ends_with("W3QZA>BEACON:packet 179" + std::string(40, '.') + "\r"));
}

// The capture's stations heard later in the loop than the test looks, so that only their
// answers to the net query come in.
TEST_F(ConverseTest, TheCapturesStationsAnswerANetQueryWithTheirPositions) {
  DemoTraffic traffic = capture(
      {
          {150000, "W3QZA>ZEKO,RELAY*:@140900/3905.92N/07650.90W>old position"},
          {150100, "K3QZB>BEACON:Status only, no position"},
          {150200, "KB3QZD>ZEKO:RACEBOAT *140900/3858.24N/07628.51W~Committee boat"},
          {150300, "N2ZQA>ZEKO,WIDE*:[FM29] Home, no GPS yet"},
          {150400, "W3QZA>ZEKO,RELAY*:@141000/3906.00N/07651.00W>new position"},
      },
      2000);
  for (const char* query : {"?ZEKO?", "?zeko? please"}) {
    TncSimulator tnc(clock, traffic, 2048);
    initialise(tnc);
    tnc.write(std::string(query) + "\r");
    wait(9.99);
    EXPECT_EQ(drain(tnc), "N0ZEK>ZEKO,RELAY*,WIDE:" + std::string(query) + "\r");
    std::string heard;
    for (int second = 10; second <= 129; ++second) {
      wait(second == 10 ? 0.01 : 1);
      heard += drain(tnc);
    }
    wait(300);
    EXPECT_EQ(drain(tnc), "") << "each station answers once";
    // Each answer is the station's last report, stamped with the present.
    std::size_t w3qza = heard.find("W3QZA>ZEKO,RELAY*:@2115");
    ASSERT_NE(w3qza, std::string::npos) << heard;
    EXPECT_EQ(heard.substr(w3qza + 25, 33), "/3906.00N/07651.00W>new position\r") << heard;
    EXPECT_NE(heard.find("KB3QZD>ZEKO:RACEBOAT *2115"), std::string::npos) << heard;
    EXPECT_NE(heard.find("N2ZQA>ZEKO,WIDE*:[FM29] Home, no GPS yet\r"), std::string::npos);
    EXPECT_EQ(heard.find("old position"), std::string::npos);
    EXPECT_EQ(heard.find("K3QZB"), std::string::npos);
  }
  // Anything else sent is only heard back.
  TncSimulator tnc(clock, traffic, 2048);
  initialise(tnc);
  tnc.write(">ZEKO? no query\r");
  wait(130);
  EXPECT_EQ(drain(tnc), "N0ZEK>ZEKO,RELAY*,WIDE:>ZEKO? no query\r");
}

}  // namespace
}  // namespace zeko
