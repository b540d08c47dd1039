// The built-in TNC on a KISS radio as the station and the air see it: converse lines out as UI
// frames (split at PACLEN), frames heard printed with the settings in force, digipeating while
// DIGIPEAT is on, the TNC's own beacon, and nothing but UI frames reaching the station.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devices/kiss_tnc.h"
#include "devices/memory_channel.h"
#include "devices/test_frames.h"
#include "headless/simulated_clock.h"
#include "platform/error.h"

namespace zeko {
namespace {

// The TNC with an in-memory line to the modem: what is fed is heard, what is sent is recorded.
struct KissSetup {
  KissSetup() {
    clock.set({1996, 9, 21}, (15 * 3600 + 30 * 60) * 100);
    auto link = std::make_unique<MemoryChannel>(KISS_LINK_BUFFER_BYTES);
    modem = link.get();
    tnc = openKissTnc(clock, std::move(link), 2048);
  }
  // The station's initialisation, as far as the TNC's state goes.
  void initialise(const std::string& extra = "") {
    tnc->write("\x03\rEcho off\rMRPT off\rAUTOLF off\rMYCALL N0ZEK\rUN ZEKO via RELAY,WIDE\r" +
               extra + "MYA RELAY\rconv\r");
    drain();
  }
  std::string drain() { return tnc->read(tnc->bytesWaiting()); }
  // What the TNC put on the air since the last look.
  std::string sent() {
    std::string all = modem->sent();
    std::string fresh = all.substr(sentSeen);
    sentSeen = all.size();
    return fresh;
  }

  SimulatedClock clock;
  MemoryChannel* modem = nullptr;
  std::shared_ptr<TaprTnc> tnc;
  std::size_t sentSeen = 0;
};

class KissTncTest : public ::testing::Test, public KissSetup {};

TEST_F(KissTncTest, ConverseLinesGoOutAsUiFrames) {
  initialise("PACLEN 10\r");
  tnc->write("?ZEKO?\r\r");
  EXPECT_EQ(sent(), onAir(frame("ZEKO", "N0ZEK", {"RELAY", "WIDE"}, "?ZEKO?")))
      << "one frame a line, none for an empty line";
  // A line longer than PACLEN goes out in pieces, as the TNC sends a full packet at once.
  tnc->write("0123456789abc\r");
  EXPECT_EQ(sent(), onAir(frame("ZEKO", "N0ZEK", {"RELAY", "WIDE"}, "0123456789")) +
                        onAir(frame("ZEKO", "N0ZEK", {"RELAY", "WIDE"}, "abc")));
  // Without a path the frame goes straight to its destination; commands send nothing.
  tnc->write("\x03UN CQ\rMYCALL W3ZQP-9\rPACLEN 0\rK\r>On the air\r");
  EXPECT_EQ(sent(), onAir(frame("CQ", "W3ZQP-9", {}, ">On the air")));
}

// The station's handshake before each beacon, byte for byte: control-C must bring "cmd:" at
// the end of what comes back, each command a line with "cmd:" after it, and after "conv" the
// beacon text goes out from the callsign just set.
TEST_F(KissTncTest, TheBeaconHandshake) {
  initialise();
  struct Step {
    const char* sent;
    const char* answer;
  } steps[] = {
      {"\x03", "\rcmd:"},
      {"\r", "\rcmd:"},
      {"MYCALL W3ZQP-9\r", "MYCALL was N0ZEK\rcmd:"},
      {"D\r", "*** Not connected\rcmd:"},
      {"BT @211530/3858.69N/07629.07W>/ZEKO off. TNC only\r", "BTEXT was \rcmd:"},
      {"conv\r", ""},
      {"@211530/Net control tonight\r", ""},
  };
  for (const Step& step : steps) {
    tnc->write(step.sent);
    EXPECT_EQ(drain(), step.answer) << step.sent;
  }
  EXPECT_EQ(sent(),
            onAir(frame("ZEKO", "W3ZQP-9", {"RELAY", "WIDE"}, "@211530/Net control tonight")));
}

TEST_F(KissTncTest, HeardFramesPrintWithTheSettingsInForce) {
  const UiFrame heard =
      frame("ZEKO", "W3ZQP-9", {"RELAY*", "WIDE-2"}, "@211530/3858.69N/07629.07W>");
  struct Case {
    const char* settings;
    const char* line;
  } cases[] = {
      {"", "W3ZQP-9>ZEKO:@211530/3858.69N/07629.07W>\r"},
      {"MRPT on\r", "W3ZQP-9>ZEKO,RELAY*,WIDE-2:@211530/3858.69N/07629.07W>\r"},
      {"HEADERLN on\r", "W3ZQP-9>ZEKO:\r@211530/3858.69N/07629.07W>\r"},
      {"MSTAMP on\r", "W3ZQP-9>ZEKO [09/21/96 15:30:00]:@211530/3858.69N/07629.07W>\r"},
      {"AUTOLF on\r", "W3ZQP-9>ZEKO:@211530/3858.69N/07629.07W>\r\n"},
  };
  for (const Case& c : cases) {
    KissSetup fresh;
    fresh.initialise(c.settings);
    // A frame arriving in two reads, with a connect request between that is not shown.
    std::string bytes = onAir(heard);
    fresh.modem->feed(bytes.substr(0, 9));
    EXPECT_EQ(fresh.drain(), "");
    fresh.modem->feed(bytes.substr(9) + kissFrame(encodeUiFrame(heard).substr(0, 21) + "\x3F"));
    EXPECT_EQ(fresh.drain(), c.line) << c.settings;
  }
}

// One frame is one monitor line whatever its text holds: a carriage return, a line feed or any
// other control byte is shown, so no second packet can be forged inside the first.
TEST_F(KissTncTest, ControlBytesOfAFrameAreShownNotSent) {
  initialise();
  struct Case {
    std::string info, line;
  } cases[] = {
      {">hello\rN0FAKE>ZEKO:!3907.00N/07607.00W#",
       "W3INJ>ZEKO:>hello^MN0FAKE>ZEKO:!3907.00N/07607.00W#\r"},
      {">a\nK9FAK>ZEKO:>b", "W3INJ>ZEKO:>a^JK9FAK>ZEKO:>b\r"},
      {std::string(">x\x1ay\x03z\x7f\x00", 8) + "\xb0", "W3INJ>ZEKO:>x^Zy^Cz^?^@\xb0\r"},
      {">\r\n$GPRMC,120000,A,3907.00,N,07607.00,W,0,0,210996,,",
       "W3INJ>ZEKO:>^M^J$GPRMC,120000,A,3907.00,N,07607.00,W,0,0,210996,,\r"},
  };
  for (const Case& c : cases) {
    modem->feed(onAir(frame("ZEKO", "W3INJ", {}, c.info)));
    EXPECT_EQ(drain(), c.line);
  }
}

TEST_F(KissTncTest, HeardFramesWaitInCommandModeAndWithMonitorOff) {
  initialise();
  tnc->write("\x03");
  drain();
  modem->feed(onAir(frame("BEACON", "K3QZH", {}, "one")));
  EXPECT_EQ(drain(), "");
  tnc->write("K\r");
  EXPECT_EQ(drain(), "K3QZH>BEACON:one\r");
  tnc->write("\x03MON OFF\rK\r");
  drain();
  modem->feed(onAir(frame("BEACON", "K3QZH", {}, "two")));
  EXPECT_EQ(drain(), "");
}

TEST_F(KissTncTest, DigipeatsForMycallAndMyalias) {
  struct Case {
    const char* what;
    std::vector<std::string> via;
    std::vector<std::string> repeated;  // empty: not repeated
  } cases[] = {
      {"alias next", {"RELAY", "WIDE"}, {"RELAY*", "WIDE"}},
      {"own call after a repeater", {"WIDE*", "N0ZEK"}, {"WIDE*", "N0ZEK*"}},
      {"already repeated by us", {"RELAY*"}, {}},
      {"another digipeater next", {"WIDE", "RELAY"}, {}},
      {"own call with another SSID", {"N0ZEK-1"}, {}},
      {"no path", {}, {}},
  };
  initialise();
  for (const Case& c : cases) {
    modem->feed(onAir(frame("ZEKO", "K3QZH", c.via, "!3924.84N/07724.66W#")));
    drain();
    EXPECT_EQ(sent(), c.repeated.empty()
                          ? ""
                          : onAir(frame("ZEKO", "K3QZH", c.repeated, "!3924.84N/07724.66W#")))
        << c.what;
  }
  // A connect request through this station is repeated as it came, and not shown.
  std::string sabm =
      encodeUiFrame(frame("N0ZEK", "K3QZH", {"WIDE*", "RELAY"}, "")).substr(0, 28) + "\x3F";
  std::string repeatedSabm = sabm;
  repeatedSabm[27] = static_cast<char>(repeatedSabm[27] | 0x80);
  modem->feed(kissFrame(sabm));
  EXPECT_EQ(drain(), "");
  EXPECT_EQ(sent(), kissFrame(repeatedSabm));
  tnc->write("\x03\rDIGI OFF\rK\r");
  drain();
  modem->feed(onAir(frame("ZEKO", "K3QZH", {"RELAY"}, "x")));
  EXPECT_EQ(drain(), "K3QZH>ZEKO:x\r") << "heard, not repeated";
  EXPECT_EQ(sent(), "");
}

TEST_F(KissTncTest, TheOwnBeaconGoesOutEveryPeriod) {
  initialise("BT Last position/ZEKO off. TNC only\rB E 12\r");
  clock.advance(119 * 100);
  drain();
  EXPECT_EQ(sent(), "");
  clock.advance(100);
  drain();
  const std::string beacon =
      onAir(frame("BEACON", "N0ZEK", {"RELAY", "WIDE"}, "Last position/ZEKO off. TNC only"));
  EXPECT_EQ(sent(), beacon);
  clock.advance(120 * 100);
  drain();
  EXPECT_EQ(sent(), beacon);
}

TEST_F(KissTncTest, ALinkThatFailsReachesTheStationAsADeviceError) {
  class GoneLink : public MemoryChannel {
   public:
    int bytesWaiting() override { throw ZekoError(ERR_DEVICE_IO, "COM1: has gone away"); }
    void write(std::string_view) override { throw ZekoError(ERR_DEVICE_IO, "gone"); }
  };
  auto gone = openKissTnc(clock, std::make_unique<GoneLink>(), 2048);
  for (int use = 0; use < 2; ++use) {
    try {
      if (use == 0) {
        gone->bytesWaiting();
      } else {
        gone->write("K\rhello\r");
      }
      ADD_FAILURE() << "no error at use " << use;
    } catch (const ZekoError& e) {
      EXPECT_EQ(e.number(), ERR_DEVICE_IO);
    }
  }
}

// One station's converse line, through its KISS modem, onto another's: the frame it makes is
// the monitor line the other prints.
TEST(KissRoundTrip, ConverseLineToFrameToMonitorLine) {
  KissSetup sender, receiver;
  sender.initialise();
  receiver.initialise("MRPT on\r");
  const std::string line = "@211530/3858.69N/07629.07W>089/049/Bay Bridge {ok} ~|";
  sender.tnc->write(line + "\r");
  receiver.modem->feed(sender.sent());
  EXPECT_EQ(receiver.drain(), "N0ZEK>ZEKO,RELAY,WIDE:" + line + "\r");
}

}  // namespace
}  // namespace zeko
