// KISS framing and AX.25 UI frames, byte for byte as the frame layouts give them: callsigns
// shifted one bit up, the SSID byte with its command, H and extension bits, the escapes, frames
// cut across reads, and everything from the radio that cannot be a UI frame dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/kiss_frames.h"

namespace zeko {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// N0ZEK>ZEKO,RELAY:hi as it goes on the air.
const std::string N0ZEK_TO_ZEKO_VIA_RELAY =
    bytes({0xB4, 0x8A, 0x96, 0x9E, 0x40, 0x40, 0xE0,  // ZEKO, command bit and reserved bits
           0x9C, 0x60, 0xB4, 0x8A, 0x96, 0x40, 0x60,  // N0ZEK
           0xA4, 0x8A, 0x98, 0x82, 0xB2, 0x40, 0x61,  // RELAY, not repeated, last address
           0x03, 0xF0, 'h',  'i'});

UiFrame frame(const std::string& destination, const std::string& source,
              std::vector<Ax25Address> via, const std::string& info) {
  return {*readAddress(destination), *readAddress(source), std::move(via), info};
}

TEST(Ax25, UiFrameBytes) {
  EXPECT_EQ(encodeUiFrame(frame("ZEKO", "N0ZEK", {{"RELAY", 0, false}}, "hi")),
            N0ZEK_TO_ZEKO_VIA_RELAY);
  // SSIDs in bits 1-4, the H bit of a repeated digipeater, the end bit on the source when
  // there is no path.
  EXPECT_EQ(
      encodeUiFrame(frame("BEACON", "W3ZQP-9", {{"WIDE2", 1, true}, {"WIDE", 15, false}}, "")),
      bytes({0x84, 0x8A, 0x82, 0x86, 0x9E, 0x9C, 0xE0, 0xAE, 0x66, 0xB4,
             0xA2, 0xA0, 0x40, 0x72, 0xAE, 0x92, 0x88, 0x8A, 0x64, 0x40,
             0xE2, 0xAE, 0x92, 0x88, 0x8A, 0x40, 0x40, 0x7F, 0x03, 0xF0}));
  EXPECT_EQ(encodeUiFrame(frame("CQ", "K3QZA", {}, "x")),
            bytes({0x86, 0xA2, 0x40, 0x40, 0x40, 0x40, 0xE0, 0x96, 0x66, 0xA2, 0xB4, 0x82, 0x40,
                   0x61, 0x03, 0xF0, 'x'}));
}

TEST(Ax25, HeardFramesAsMonitorLines) {
  struct Case {
    std::string bytes;
    const char* line;
  } cases[] = {
      {N0ZEK_TO_ZEKO_VIA_RELAY, "N0ZEK>ZEKO,RELAY:hi"},
      // The "*" goes after the last digipeater that has repeated the frame.
      {encodeUiFrame(frame("ZEKO", "W3ZQP-9",
                           {{"RELAY", 0, true}, {"WIDE", 2, true}, {"WIDE", 0, false}},
                           "@141900/3858.69N/07629.07W>")),
       "W3ZQP-9>ZEKO,RELAY,WIDE-2*,WIDE:@141900/3858.69N/07629.07W>"},
      {encodeUiFrame(frame("ID", "KC3QZA-15", {}, "")), "KC3QZA-15>ID:"},
      // The poll bit does not make it another frame; control characters and bytes above 127
      // pass as they came.
      {N0ZEK_TO_ZEKO_VIA_RELAY.substr(0, 21) + bytes({0x13, 0xF0, 0x03, 0xB0, '\r'}),
       "N0ZEK>ZEKO,RELAY:\x03\xB0\r"},
  };
  for (const Case& c : cases) {
    auto heard = decodeUiFrame(c.bytes);
    ASSERT_TRUE(heard) << c.line;
    EXPECT_EQ(monitorLine(*heard), c.line);
  }
}

TEST(Ax25, WhatCannotBeAUiFrameIsDropped) {
  const std::string& good = N0ZEK_TO_ZEKO_VIA_RELAY;
  std::string noEndBit = good;
  noEndBit[20] = static_cast<char>(0x60);
  std::string lowerCase = good;
  lowerCase[7] = static_cast<char>('n' << 1);
  std::string blankInside = good;
  blankInside[8] = 0x40;
  std::string shiftedEndBit = good;
  shiftedEndBit[2] = static_cast<char>(0x97);  // an extension bit inside the callsign
  std::string nineDigipeaters = good.substr(0, 14);
  nineDigipeaters[13] = 0x60;
  for (int i = 0; i < 9; ++i) {
    nineDigipeaters += good.substr(14, 7);
    nineDigipeaters.back() = static_cast<char>(i == 8 ? 0x61 : 0x60);
  }
  nineDigipeaters += bytes({0x03, 0xF0});
  std::string seventy = good.substr(0, 14);
  for (int i = 0; i < 70; ++i) seventy += good.substr(14, 7);
  const std::string cases[] = {
      "",
      good.substr(0, 6),
      good.substr(0, 13),
      good.substr(0, 21),  // no control field
      good.substr(0, 22),  // no PID
      noEndBit,            // the addresses run into the control field
      seventy,             // no end bit in 70 digipeaters
      nineDigipeaters,
      lowerCase,
      blankInside,
      shiftedEndBit,
      good.substr(0, 21) + bytes({0x3F}),        // SABM
      good.substr(0, 21) + bytes({0x00, 0xF0}),  // an I frame
      good.substr(0, 21) + bytes({0x03, 0xCF}),  // another protocol
  };
  for (const std::string& c : cases) EXPECT_FALSE(decodeUiFrame(c)) << c.size();
  // Eight digipeaters are the most a frame carries.
  std::string eight = nineDigipeaters.substr(0, 14 + 8 * 7) + bytes({0x03, 0xF0});
  eight[14 + 8 * 7 - 1] = 0x61;
  EXPECT_TRUE(decodeUiFrame(eight));
}

// A TNC with MCOM off shows the information frames of other stations' connections as well,
// and no control frame; a digipeater repeats frames of every kind.
TEST(Ax25, MonitoredFramesAndRepeatedOnes) {
  const std::string addresses = N0ZEK_TO_ZEKO_VIA_RELAY.substr(0, 21);
  struct Case {
    int control, pid;
    bool shown;
  } cases[] = {
      {0x03, 0xF0, true},  {0x00, 0xF0, true},  {0x5A, 0xF0, true},   // UI, I frames
      {0x01, 0xF0, false},                                            // RR
      {0x3F, 0xF0, false}, {0x53, 0xF0, false}, {0x63, 0xF0, false},  // SABM, DISC, UA
      {0x00, 0xCF, false},
  };
  for (const Case& c : cases) {
    std::string bytes = addresses + static_cast<char>(c.control) + static_cast<char>(c.pid) + "hi";
    auto heard = decodeMonitoredFrame(bytes);
    EXPECT_EQ(heard.has_value(), c.shown) << c.control;
    if (heard) {
      EXPECT_EQ(monitorLine(*heard), "N0ZEK>ZEKO,RELAY:hi");
    }
    EXPECT_EQ(decodeUiFrame(bytes).has_value(), c.control == 0x03) << c.control;
  }
  std::string sabm = addresses + "\x3F";
  ASSERT_TRUE(decodeAddresses(sabm));
  EXPECT_EQ(decodeAddresses(sabm)->via.size(), 1u);
  EXPECT_FALSE(decodeAddresses(addresses)) << "no control field";
  std::string repeated = sabm;
  repeated[20] = static_cast<char>(0xE1);
  EXPECT_EQ(markRepeated(sabm, 0), repeated);
}

TEST(Ax25, AddressTexts) {
  EXPECT_EQ(addressText(*readAddress("wide2-1")), "WIDE2-1");
  EXPECT_EQ(addressText(*readAddress("RELAY-0")), "RELAY");
  for (const char* bad : {"", "TOOLONG", "W3-16", "W3-", "W3-001", "W3/ZQ", "-1"})
    EXPECT_FALSE(readAddress(bad)) << bad;
}

std::vector<std::string> decodeAll(KissDecoder& decoder, const std::string& stream) {
  std::vector<std::string> frames;
  decoder.feed(stream, [&](std::string_view f) { frames.emplace_back(f); });
  return frames;
}

TEST(Kiss, EscapesBothWays) {
  std::string awkward = bytes({'a', 0xC0, 'b', 0xDB, 0xDC, 0xDD});
  std::string framed = kissFrame(awkward);
  EXPECT_EQ(framed, bytes({0xC0, 0x00, 'a', 0xDB, 0xDC, 'b', 0xDB, 0xDD, 0xDC, 0xDD, 0xC0}));
  KissDecoder decoder;
  EXPECT_EQ(decodeAll(decoder, framed), std::vector<std::string>{awkward});
}

TEST(Kiss, FramesAcrossReadsAndWhatIsDropped) {
  KissDecoder decoder;
  std::string one = kissFrame("first"), two = kissFrame(bytes({'x', 0xC0}));
  // Bytes before the first FEND are line noise; a frame cut anywhere, even inside an escape,
  // joins up.
  EXPECT_TRUE(decodeAll(decoder, "noise" + one.substr(0, 4)).empty());
  EXPECT_EQ(decodeAll(decoder, one.substr(4) + two.substr(0, 4)),
            std::vector<std::string>{"first"});
  EXPECT_EQ(decodeAll(decoder, two.substr(4)), std::vector<std::string>{bytes({'x', 0xC0})});
  struct Case {
    const char* what;
    std::string stream;
  } dropped[] = {
      {"FEND storm", std::string(50, '\xC0')},
      {"port 1", bytes({0xC0, 0x10, 'a', 0xC0})},
      {"TXDELAY command", bytes({0xC0, 0x01, 0x20, 0xC0})},
      {"bad escape", bytes({0xC0, 0x00, 'a', 0xDB, 'b', 'c', 0xC0})},
      {"escape at the end", bytes({0xC0, 0x00, 'a', 0xDB, 0xC0})},
      {"over-long", kissFrame(std::string(KISS_FRAME_MAX + 1, 'y'))},
  };
  for (const Case& c : dropped) {
    EXPECT_TRUE(decodeAll(decoder, c.stream).empty()) << c.what;
    EXPECT_EQ(decodeAll(decoder, one), std::vector<std::string>{"first"}) << "after " << c.what;
  }
  EXPECT_EQ(decodeAll(decoder, kissFrame(std::string(KISS_FRAME_MAX, 'y'))).size(), 1u);
}

}  // namespace
}  // namespace zeko
