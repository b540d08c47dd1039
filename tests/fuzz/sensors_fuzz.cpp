// Fuzzing the sensor readers: whatever bytes a GPS, a weather station, a navigation link or a
// Doppler unit sends, and whatever sentences the TNC passes on or other stations send, nothing
// may crash or write outside a table (the sanitizers watch), every table invariant must hold
// and the own record must keep its callsign. The first byte chooses the road in.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "decode/reports.h"
#include "road/fixes.h"
#include "road/heard_lines.h"
#include "sensors/direction_finder.h"
#include "sensors/nmea.h"
#include "sensors/satnav.h"
#include "sensors/weather.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace {

using zeko::ON;

void feedTnc(zeko::TestStation& station, std::string_view bytes) {
  station.tnc().feed(bytes);
  station.tnc().feed("\r\n");
  zeko::readPackets(station.s);
}

void readInput(zeko::TestStation& station, std::uint8_t road, std::string_view bytes) {
  zeko::State& s = station.s;
  const std::string own = s.tables.PositList[0].key();
  switch (road % 8) {
    case 0:  // sentences from the GPS on the sensor port
      s.settings.gpsPort = ON;
      station.sensor().feed(bytes);
      zeko::readGps(s);
      break;
    case 1:  // one sentence at each base a line can have
      zeko::takeSentence(s, bytes, 1, own);
      zeko::takeSentence(s, bytes, static_cast<int>(road >> 3), "K3ZQ7     ");
      zeko::takeCourse(s, bytes, 0, own);
      break;
    case 2:  // the TNC as the GPS feed (SPM), its own course lines and other stations' "$"
      s.sensors.spmOn = road & 8 ? ON : zeko::OFF;
      feedTnc(station, bytes);
      feedTnc(station, "K3ZQ7>ZEKO:" + std::string(bytes));
      break;
    case 3:  // the weather station's lines
      s.settings.wxPort = ON;
      s.settings.rainGauge = road & 8 ? ON : zeko::OFF;
      station.sensor().feed(bytes);
      zeko::readWeatherStation(s);
      zeko::weatherReport(bytes, true);
      break;
    case 4:  // the navigation link, one line at a time
      for (std::size_t at = 0; at <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\r', at), bytes.size());
        s.sensors.satnavLine = std::string(bytes.substr(at, end - at));
        zeko::readSatnavLine(s);
        at = end + 1;
      }
      break;
    default:  // the Doppler unit
      s.settings.dfPort = ON;
      s.settings.sensorReadPeriod = 1 + (road >> 3);
      station.sensor().feed(bytes);
      zeko::readDirectionFinder(s);
      zeko::dopplerBearing(bytes, 0);
      break;
  }
  if (s.sensors.nmeaFixPendingSince != 0) zeko::commitPendingFix(s);
  zeko::showWxLine(s, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zeko::TestStation station;
  zeko::State& s = station.s;
  s.tables.PositList[0] = "N0ZEK     141200 @141200/3858.50N/07629.50W#Default Posit";
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  readInput(station, data[0], bytes);
  auto failures = zeko::tableInvariantFailures(s);
  if (s.tables.PositList[0].key() != "N0ZEK     ") failures.push_back("the own callsign changed");
  if (failures.empty()) return 0;
  for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
  std::abort();
}
