// Working values of the GPS/LORAN, navigation-link, weather-station and direction-finder
// readers.
#pragma once

#include <string>

namespace zeko {

struct SensorState {
  int spmOn = 0;  // SPM mode: NMEA lines monitored from the TNC are the own position
  // The pending fix: a record waiting for its course and speed, and its PositList index.
  std::string nmeaOwnRecord;
  int nmeaOwnIndex = -1;
  double nmeaFixPendingSince = 0;  // when the pending fix was held back; 0 = none
  double lastGpsRead = 0;          // when the GPS last gave a fix
  double lastWxDfRead = 0;         // when the weather or DF unit was last read
  std::string satnavLine;          // the navigation link's last line
  int wxStationIndex = -1;         // the weather station Alt-W reached (a PositList index)

  // The sentence being decoded, the position before its "$" and the field scanner's cursor.
  std::string sentence;
  int sentenceBase = 0;
  int fieldPos = 0;
  bool parseError = false;  // a field's comma was missing somewhere in this sentence
  // Per burst of the GPS reader: a position sentence was decoded / the burst is complete.
  bool gotFix = false;
  bool gotRmc = false;

  // The navigation link's last latitude and longitude, kept between its lines; the placeholder
  // position until the first of each arrives, so that no half-made position goes out.
  std::string satnavLatText = "/0000.00N";
  std::string satnavLonText = "/00000.00W";

  double beamSetTime = 0;  // when a temporary beam heading was typed; 0 = none pending
};

}  // namespace zeko
