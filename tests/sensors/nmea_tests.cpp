// NMEA sentences into station records: the three roads in (the sensor port, SPM lines from the
// TNC, other stations' "$" packets), the pending GGA/GLL fix and its VTG, the zulu day, the
// fix symbols and what too few commas leave.
#include <gtest/gtest.h>

#include <string>

#include "decode/reports.h"
#include "frame/main_loop.h"
#include "road/fixes.h"
#include "road/heard_lines.h"
#include "sensors/nmea.h"
#include "stations/tables.h"
#include "support/test_station.h"

namespace zeko {
namespace {

constexpr const char* RMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
// This sentence has no course or speed, so a fix taken from it alone shows GGA/NUL in those two
// fields.
constexpr const char* GGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
// The true course 054.7 and the speed in knots 005.5 are what reach the record, as 054/005; the
// magnetic course and the km/h figure do not.
constexpr const char* VTG = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
// Station keys are padded to 10 characters, the width of the callsign field in a record.
constexpr const char* OWN_KEY = "N0ZEK     ";
constexpr const char* OWN_START = "N0ZEK     141200 ";

class NmeaTest : public ::testing::Test {
 protected:
  NmeaTest() { own() = std::string(OWN_START) + "@141200/3858.50N/07629.50W#Home"; }
  StationRecord& own() { return s.tables.PositList[0]; }
  std::string ownText() { return own().trimmedText(); }
  // A sentence as the port reader hands it over: after the previous line's line feed.
  void fromPort(const std::string& sentence) { takeSentence(s, "\n" + sentence, 1, OWN_KEY); }
  void hearFromTnc(const std::string& line) {
    station.tnc().feed(line + "\r\n");
    readPackets(s);
  }
  void runLoop(double seconds) {
    const double until = s.timer() + seconds;
    while (s.timer() < until) {
      mainLoopPass(s);
      station.pump.poll();
    }
  }
  std::string recordOf(const std::string& key) {
    const int index = findPosit(s.tables, key);
    return index < 0 ? "" : s.tables.PositList[index].trimmedText();
  }

  TestStation station;
  State& s = station.s;
};

TEST_F(NmeaTest, AnRmcLineOnThePortIsStoredAtOnceAndEndsTheBurst) {
  s.settings.gpsPort = ON;
  station.sensor().feed("\r\n" + std::string(RMC) + "\r\n" + GGA + "\r\n");
  // The first line is the end of the line before; the RMC completes the burst.
  EXPECT_TRUE(readGps(s));
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141235/4807.03N/01131.00Eo084/022/RMC Fix");
  EXPECT_TRUE(s.sensors.gotRmc);
  EXPECT_EQ(s.sensors.nmeaFixPendingSince, 0);
  EXPECT_EQ(s.sensors.lastGpsRead, s.timer());
  EXPECT_GT(station.sensor().bytesWaiting(), 40) << "the GGA after it waits for the next burst";
  EXPECT_EQ(station.row(1).substr(59), " Getting NMEA fix...");
}

TEST_F(NmeaTest, ABurstWithoutAFixLeavesTheLastReadTimeAndEndsWithinThreeSeconds) {
  s.sensors.lastGpsRead = 5;
  std::string noise;
  for (int i = 0; i < 12; ++i) noise += "\n$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00\r";
  station.sensor().feed(noise);
  const double start = s.timer();
  EXPECT_FALSE(readGps(s));
  EXPECT_EQ(s.sensors.lastGpsRead, 5);
  EXPECT_LE(s.timer() - start, 4.01);
}

// The RMC with its line end is the last 70 of 772 bytes. Dropping from the old end until about 500
// are left removes filler and keeps the sentence whole.
TEST_F(NmeaTest, APortBurstDrainsOldDataDownToFiveHundredBytes) {
  std::string old(700, 'x');
  station.sensor().feed(old + "\r\n" + RMC + "\r\n");
  EXPECT_TRUE(readGps(s));
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141235/4807.03N/01131.00Eo084/022/RMC Fix");
}

TEST_F(NmeaTest, AGgaWaitsForItsVtgWithinThreeSeconds) {
  fromPort(GGA);
  EXPECT_EQ(ownText(), std::string(OWN_START) + "@141200/3858.50N/07629.50W#Home")
      << "nothing is stored while the fix waits";
  station.runFor(2);
  fromPort(VTG);
  EXPECT_TRUE(s.sensors.gotRmc) << "a fix followed by its VTG ends the burst";
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141235/4807.03N/01131.00Eo054/005/GGA FIX");
  EXPECT_EQ(s.sensors.nmeaFixPendingSince, 0);
}

TEST_F(NmeaTest, AGgaAloneIsStoredByTheMainLoopASecondLater) {
  // The GGA's 0.2-second pause is part of the second.
  fromPort(GGA);
  // With the 0.2-second pause this makes 0.9 seconds, still short of the full second; the 0.3
  // below brings it to 1.2.
  runLoop(0.7);
  EXPECT_EQ(ownText(), std::string(OWN_START) + "@141200/3858.50N/07629.50W#Home");
  runLoop(0.3);
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141235/4807.03N/01131.00EoGGA/NUL/GGA FIX");
}

TEST_F(NmeaTest, AVtgTooLateOrForAnotherStationIsIgnored) {
  fromPort(GGA);
  s.sensors.nmeaFixPendingSince = s.timer() - 3.5;
  fromPort(VTG);
  EXPECT_NE(s.sensors.nmeaFixPendingSince, 0) << "a VTG over 3 seconds late completes nothing";
  s.sensors.nmeaFixPendingSince = s.timer();
  takeCourse(s, VTG, 0, "K3ZQN     ");
  EXPECT_NE(s.sensors.nmeaFixPendingSince, 0);
}

TEST_F(NmeaTest, TheNextGgaCommitsThePendingFixFirst) {
  fromPort(GGA);
  fromPort("$GPGGA,123600,4807.100,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*46");
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141235/4807.03N/01131.00EoGGA/NUL/GGA FIX");
  fromPort(VTG);
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141236/4807.10N/01131.00Eo054/005/GGA FIX");
}

TEST_F(NmeaTest, FixesOfEveryKind) {
  struct Case {
    const char* sentence;
    const char* stored;  // from column 18, after the commit
  } cases[] = {
      // A LORAN receiver: the PC's time and its own comment.
      {"$LCGLL,4001.74,N,07409.43,W", "@141200/4001.74N/07409.43WoGLL/NUL/Last LORAN fix"},
      {"$GPGLL,4001.74,N,07409.43,W,123519,A", "@141200/4001.74N/07409.43WoGLL/NUL/Last NMEA fix"},
      // The short report of a TNC, ending after the position.
      {"$GPGGA,123519,4807.038,N,01131.000,E",
       "z141235/4807.03N/01131.00EoGGA/NUL/PACCOMM GGA report"},
      {"$GPGGA,123519,4807.038,N,01131.000,E,0,00,,,M,,M,,",
       "z141235/4807.03N/01131.00EoGGA/NUL/Last gps fix"},
      // Today's receivers name other talkers; the type after them decides.
      {"$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
       "z141235/4807.03N/01131.00Eo084/022/RMC Fix"},
      {"$GLGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
       "z141235/4807.03N/01131.00EoGGA/NUL/GGA FIX"},
      {"$GAGLL,4807.038,N,01131.000,E,123519,A",
       "@141200/4807.03N/01131.00EoGLL/NUL/Last NMEA fix"},
  };
  for (const Case& c : cases) {
    own() = std::string(OWN_START) + "@141200/3858.50N/07629.50W#Home";
    fromPort(c.sentence);
    if (s.sensors.nmeaFixPendingSince != 0) commitPendingFix(s);
    EXPECT_EQ(own().textFrom(18).substr(0, 62), padTo(c.stored, 62)) << c.sentence;
  }
  // A VTG of another talker completes a fix the same way.
  fromPort(GGA);
  fromPort("$BDVTG,054.7,T,034.4,M,005.5,N,010.2,K");
  EXPECT_EQ(own().courseText() + "/" + own().speedText(), "054/005");
}

// 0230 UTC is 2130 the evening before at five hours west, so a local 14th must be stored as the
// 15th. The stamp carries no month, and after day 31 comes 01.
TEST_F(NmeaTest, TheUtcDateRunsADayAheadInTheEveningWestOfGreenwich) {
  s.map.zuluOffsetHours = -5;
  const char* late = "$GPRMC,023000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
  fromPort(late);
  EXPECT_EQ(own().enteredField(), "z150230");
  s.frame.dayTimeStamp = "311200";
  fromPort(late);
  EXPECT_EQ(own().enteredField(), "z010230");
  s.frame.dayTimeStamp = "141200";
  s.settings.clockIsZulu = ON;
  fromPort(late);
  EXPECT_EQ(own().enteredField(), "z140230") << "a PC clock on UTC has the right day already";
}

// A final 7 gives the "'" symbol and adds the altitude, 8 gives "~", 9 gives ">", and a letter
// gives "o". A symbol chosen in the beacon text wins over the digit, and the altitude form goes
// with it: K3ZQ7 ends as X without 545.4.
TEST_F(NmeaTest, SymbolsComeFromTheLastDigitOfTheCallsignOrTheBeaconText) {
  struct Case {
    const char* source;
    const char* afterPosition;  // from column 44
  } cases[] = {
      {"K3ZQ7", "'GGA/NUL'545.4 Altitude/GGA FIX"},
      {"K3ZQ8", "~GGA/NUL/GGA FIX"},
      {"K3ZQ9", ">GGA/NUL/GGA FIX"},
      {"K3ZQN", "oGGA/NUL/GGA FIX"},
  };
  for (const Case& c : cases) {
    hearFromTnc(std::string(c.source) + ">ZEKO:" + GGA);
    EXPECT_EQ(s.intake.statusTag, "GGA:");
    commitPendingFix(s);
    const std::string record = recordOf(padTo(c.source, 10));
    EXPECT_EQ(record, padTo(c.source, 10) + "141200 z141235/4807.03N/01131.00E" + c.afterPosition);
  }
  // A station that chose its symbol with "{x}" at the start of its beacon text.
  hearFromTnc("K3ZQ7>ZEKO:{X}Hunting today");
  hearFromTnc(std::string("K3ZQ7>ZEKO:") + GGA);
  commitPendingFix(s);
  EXPECT_EQ(recordOf("K3ZQ7     ").substr(43), "XGGA/NUL/GGA FIX");
}

// These lines come without a "CALL>" header, so no other station can be meant. The VTG is accepted
// with SPM switched off and still completes the fix that the GGA left pending.
TEST_F(NmeaTest, SpmLinesAndCourseLinesFromTheTncAreTheOwnPosition) {
  s.sensors.spmOn = ON;
  hearFromTnc(GGA);
  EXPECT_EQ(s.intake.statusTag, "SPM:");
  s.sensors.spmOn = OFF;
  hearFromTnc(VTG);
  EXPECT_EQ(s.intake.statusTag, "LN2:");
  EXPECT_EQ(ownText(), std::string(OWN_START) + "z141235/4807.03N/01131.00Eo054/005/GGA FIX");
}

TEST_F(NmeaTest, SentencesWithTooFewCommasLeaveTheErrorTexts) {
  // An RMC is stored with its placeholders.
  fromPort("$GPRMC");
  EXPECT_EQ(ownText(), std::string(OWN_START) + "*******/0000.00N/00000.00WoBAD/DAT/RMC Fix");
  // A GGA or GLL without its position is dropped.
  own() = std::string(OWN_START) + "@141200/3858.50N/07629.50W#Home";
  for (const char* cut : {"$GPGGA,123519,4807.038,N", "$GPGLL,4001.74", "$GPGGA"}) {
    fromPort(cut);
    EXPECT_EQ(s.sensors.nmeaFixPendingSince, 0) << cut;
    EXPECT_EQ(ownText(), std::string(OWN_START) + "@141200/3858.50N/07629.50W#Home") << cut;
  }
  fromPort(GGA);
  fromPort("$GPVTG,054.7,T");
  EXPECT_EQ(own().courseText() + "/" + own().speedText(), "VTG/ERR");
}

// A fix the receiver marks void, a sentence garbled on the way (a checksum that does not match,
// control bytes in its fields) is never the own position; sentences without a checksum are.
TEST_F(NmeaTest, VoidGarbledOrMarkedSentencesAreRefused) {
  const std::string home = ownText();
  struct Case {
    std::string sentence;
    bool used;
  } cases[] = {
      {"$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D", false},
      {"$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", false},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", false},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*74", false},
      {"$GPRMC,123519,A,48\x03\x03.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6D", false},
      {"$GPRMC,123519,A,48\x03\x03.038,N,01131.000,E,022.4,084.4,230394,003.1,W", false},
      {"$GPRMC,123519,A,48~~.038,N,01131.000,E,022.4,084.4,230394,003.1,W", false},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", true},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", true},
      {"$GPRMC,123519,,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", true},
  };
  for (const Case& c : cases) {
    own() = home;
    fromPort(c.sentence);
    EXPECT_EQ(ownText() != home, c.used) << c.sentence;
  }
  // From the TNC's GPS in SPM mode, where the control bytes arrive marked.
  s.sensors.spmOn = ON;
  own() = home;
  hearFromTnc("$GPRMC,123519,A,48\x03\x03.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  hearFromTnc("$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D");
  EXPECT_EQ(ownText(), home);
}

TEST_F(NmeaTest, AFieldCursorPastTheNinetyNinthCharacterShowsTheCommaError) {
  // In the sensor notice on row 1, not at the cursor, where it would overwrite the map or
  // scroll it.
  s.platform.screen.locate(24, 1);
  fromPort("$GPGGA," + std::string(100, '1') + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M");
  EXPECT_EQ(station.row(1).substr(59), " Can't find comma");
  EXPECT_EQ(station.row(24), "");
  EXPECT_EQ(station.row(25), "");
  EXPECT_EQ(s.sensors.nmeaFixPendingSince, 0) << "the sentence is dropped";
}

}  // namespace
}  // namespace zeko
