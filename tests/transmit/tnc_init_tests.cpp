// The TNC initialisation sequence: what the TNC is told at start-up and on ctrl-I.
#include <gtest/gtest.h>

#include "support/test_station.h"
#include "transmit/tnc_control.h"

namespace zeko {
namespace {

TEST(InitTnc, SendsTheSequenceWithThePathAndEndsInConverseMode) {
  TestStation t;
  t.s.tables.PositList[0] = StationRecord("N0ZEK     141200 @141200/3858.50N/07629.50W#WIDE digi");
  t.s.settings.myCall = "N0ZEK";
  initTnc(t.s, "RELAY,WIDE");
  // The own callsign too, so that not even the first packet goes out as the TNC's NOCALL.
  EXPECT_EQ(t.tnc().sent(),
            "\x03\rEcho off\rMRPT off\rFLow off\rMCOM off\rPACLen 128\rMSTamp off\rSCR 0\rACRD 0\r"
            "HEA off\rUN ZEKO via RELAY,WIDE\rMYcall N0ZEK\rDIGi on\rLFadd off\rALFP off\r"
            "AUTOLF off\rALFD off\rB E 0\rMON ON\rMYA RELAY\rconv\r");
  EXPECT_EQ(t.s.tables.PositList[0].wideText(), "....");
}

TEST(InitTnc, OnHfTheTncDigipeatsAsEchoWithOneFrameAndALongerDelay) {
  TestStation t;
  t.s.settings.hfBand = ON;
  initTnc(t.s, "RELAY");
  const std::string& sent = t.tnc().sent();
  EXPECT_NE(sent.find("MON ON\rMAX 1\rAX25 off\rTXD 50\rMYA echo\rconv\r"), std::string::npos);
  EXPECT_EQ(sent.find("MYA RELAY"), std::string::npos);
}

}  // namespace
}  // namespace zeko
