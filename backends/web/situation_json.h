// The JSON and GeoJSON documents of the situation page, and the history of the session that a
// single snapshot does not hold: every report of each station, its weather, and the beacon log
// past the running list's cuts.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/situation.h"

namespace zeko {

// A heard line as the event stream tells it.
struct HeardLine {
  long long serial = 0;
  double clockSeconds = 0;
  std::string line;
};

// One report of a station as it stood in a snapshot.
struct StationReport {
  long long serial = 0;
  std::string time;  // the station's dayTimeStamp when the report was seen
  SituationStation station;
};

class SessionHistory {
 public:
  // Bounds: the reports kept per station, the stations, the beacon log's lines.
  static constexpr std::size_t REPORTS_PER_STATION = 2000;
  static constexpr std::size_t STATIONS = 1000;
  static constexpr std::size_t BEACON_LOG_LINES = 20000;

  // Takes what is new in this snapshot: changed station records and beacons appended.
  void take(long long serial, const Situation& now);
  const std::deque<std::string>& beaconLog() const { return beaconLog_; }
  // Beacons logged since the start, those no longer kept included.
  long long beaconsLogged() const { return logged_; }
  // The reports of a station, oldest first; null when it was never seen.
  const std::deque<StationReport>* reports(const std::string& call) const;

 private:
  std::map<std::string, std::deque<StationReport>> reports_;
  std::vector<std::string> lastAll_;
  std::deque<std::string> beaconLog_;
  long long logged_ = 0;
};

// Text from the air and the tables, in the station's character set, as UTF-8.
std::string webText(std::string_view text);
nlohmann::json stationJson(const SituationStation& st);
// The whole situation: stations, the three lists, messages, the heard lines, and how long the
// beacon log is (it is fetched on its own: it grows with the session).
nlohmann::json situationJson(long long serial, const Situation& s, const SessionHistory& history,
                             const std::deque<HeardLine>& heard);
// The beacon log of the session.
nlohmann::json beaconLogJson(const SessionHistory& history);
// The stations with a position as GeoJSON points.
nlohmann::json stationsGeoJson(const Situation& s);
// The track memory as one GeoJSON line per station.
nlohmann::json tracksGeoJson(const Situation& s);
// The catalogue's maps as GeoJSON lines in their colours, and their place names as points;
// beside the features, the catalogue: each map's centre and size, in the catalogue's order.
nlohmann::json mapsGeoJson(const std::vector<SituationMap>& maps);
// One station's page: its reports in order, its track and its weather.
nlohmann::json stationHistoryJson(const std::string& call, const SessionHistory& history);
nlohmann::json heardJson(const HeardLine& h);
// A document as text; text that is not UTF-8 cannot reach it (webText converts all of it).
std::string dumpJson(const nlohmann::json& j);

}  // namespace zeko
