// Working values of the GPS/LORAN, weather-station and direction-finder readers.
#pragma once

#include <string>

namespace zeko {

struct SensorState {
  int spmOn = 0;  // SPM mode: NMEA lines monitored from the TNC are the own position
  // The pending own fix: a record waiting for its course and speed, and its PositList index.
  std::string nmeaOwnRecord;
  int nmeaOwnIndex = -1;
};

}  // namespace zeko
