// The situation page's documents, built from snapshots on the web server's own thread.
#include "web/situation_json.h"

#include <algorithm>
#include <cstdio>

#include "platform/palette.h"
#include "platform/screen.h"

namespace zeko {

using nlohmann::json;

namespace {

// Turns snapshots of the station into JSON and GeoJSON documents, and carries over what the next
// snapshot no longer holds. SessionHistory::take compares each snapshot with what it kept of
// earlier ones, so they must be handed over in order. The beacon log and a station's page are
// built from that history; the other documents come mainly from the snapshot or maps passed in.
// Station text such as calls and lines goes through webText on its way into a document, and
// dumpJson writes the result out. The history has no lock of its own, so taking and reading must
// not overlap.
std::string colourText(int colour) {
  const Rgb c = EGA_PALETTE[static_cast<std::size_t>(std::clamp(colour, 0, 15))];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string charText(char c) {
  return webText(std::string_view(&c, 1));
}

// The columns of a LATEST or ALL line: UNIT (1-9), RECVED (11-16), the text from 18.
json beaconLineJson(const std::string& line) {
  const auto part = [&](std::size_t from, std::size_t n) {
    // substr throws when it starts past the end, so a line cut short gives empty fields here
    // instead: one of 12 characters has a two-character received time and no text.
    return from < line.size() ? line.substr(from, n) : std::string();
  };
  std::string unit = part(0, 9);
  // On a blank field find_last_not_of returns npos, and npos + 1 wraps to 0, which erases the
  // whole field.
  unit.erase(unit.find_last_not_of(' ') + 1);
  return {{"line", webText(line)},
          {"unit", webText(unit)},
          {"received", webText(part(10, 6))},
          {"text", webText(part(17, std::string::npos))}};
}

json weatherJson(const SituationWeather& w) {
  json j{{"windDirection", w.windDirection},
         {"windSpeed", w.windSpeed},
         {"temperature", w.temperature}};
  // Null keeps "no rain reported" apart from a reported rain of 0.
  j["rain"] = w.hasRain ? json(w.rain) : json(nullptr);
  return j;
}

json messageJson(const SituationMessage& m) {
  return {{"direction", m.outgoing ? "out" : "in"},
          {"call", webText(m.call)},
          {"text", webText(m.text)},
          {"number", webText(m.number)},
          {"state", m.state},
          {"repeats", m.repeats},
          {"line", webText(m.line)}};
}

json pointFeature(double lat, double lon, json properties) {
  // GeoJSON puts longitude before latitude, the reverse of this function's parameters.
  return {{"type", "Feature"},
          {"geometry", {{"type", "Point"}, {"coordinates", {lon, lat}}}},
          {"properties", std::move(properties)}};
}

}  // namespace

std::string webText(std::string_view text) {
  return cp437ToUtf8(text);
}

// An indent of -1 writes the document on one line. The replace handler puts U+FFFD in place of
// bytes that are not UTF-8, where the default handler would throw.
std::string dumpJson(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

void SessionHistory::take(long long serial, const Situation& now) {
  for (const SituationStation& st : now.stations) {
    auto found = reports_.find(st.call);
    if (found == reports_.end()) {
      // At the limit new calls are passed over, while stations already known go on collecting
      // reports. A record with an empty call gets no history.
      if (reports_.size() >= STATIONS || st.call.empty()) continue;
      found = reports_.emplace(st.call, std::deque<StationReport>{}).first;
    }
    std::deque<StationReport>& list = found->second;
    // Only the newest report's posits line is compared. An unchanged record seen in many snapshots
    // is kept once, while a line going from A to B and back to A gives three reports.
    if (!list.empty() && list.back().station.positsLine == st.positsLine) continue;
    if (list.size() == REPORTS_PER_STATION) list.pop_front();
    list.push_back({serial, now.time, st});
  }
  // The running list grows at its end and, when logged, keeps only its newest entries at the
  // front: what is new is what follows the longest end of the old list that the new one starts
  // with.
  std::size_t kept = std::min(lastAll_.size(), now.all.size());
  // The longest overlap is tried first. With A B C before and B C D now, three lines do not match,
  // two do (B C), and only D is logged. Starting from the shortest would go wrong on repeats: A A
  // followed by A A B would match at one and log the second A again. No overlap, as on the first
  // snapshot, leaves 0 and logs the whole list.
  for (; kept > 0; --kept) {
    if (std::equal(lastAll_.end() - static_cast<std::ptrdiff_t>(kept), lastAll_.end(),
                   now.all.begin()))
      break;
  }
  for (std::size_t i = kept; i < now.all.size(); ++i) {
    if (beaconLog_.size() == BEACON_LOG_LINES) beaconLog_.pop_front();
    beaconLog_.push_back(now.all[i]);
    // Counts on when the front of the log is dropped, so this total less the log's size is the
    // number of lines no longer kept.
    ++logged_;
  }
  lastAll_ = now.all;
}

// The pointer leads into the history itself: a later take may add reports to that list or drop its
// oldest.
const std::deque<StationReport>* SessionHistory::reports(const std::string& call) const {
  const auto found = reports_.find(call);
  return found == reports_.end() ? nullptr : &found->second;
}

json stationJson(const SituationStation& st) {
  json j{{"index", st.index},
         {"call", webText(st.call)},
         {"own", st.index == 0},
         {"object", st.marker == '*' || st.marker == '+'},
         {"positsLine", webText(st.positsLine)},
         {"flag", charText(st.flag)},
         {"received", webText(st.received)},
         {"entered", webText(st.entered)},
         {"lat", webText(st.latitudeText)},
         {"long", webText(st.longitudeText)},
         {"cse", webText(st.courseText)},
         {"spd", webText(st.speedText)},
         {"comment", webText(st.comment)},
         {"marker", charText(st.marker)},
         {"symbol", charText(st.symbol)},
         {"colour", colourText(st.colour)},
         {"course", st.course},
         {"speed", st.speed}};
  j["position"] = st.hasPosition ? json{{"lat", st.lat}, {"lon", st.lon}} : json(nullptr);
  j["weather"] = st.hasWeather ? weatherJson(st.weather) : json(nullptr);
  return j;
}

json heardJson(const HeardLine& h) {
  return {{"serial", h.serial}, {"clock", h.clockSeconds}, {"line", webText(h.line)}};
}

json situationJson(long long serial, const Situation& s, const SessionHistory& history,
                   const std::deque<HeardLine>& heard) {
  json j{{"serial", serial},
         {"myCall", webText(s.myCall)},
         {"time", webText(s.time)},
         {"screen", webText(s.screenName)},
         {"view", {{"lat", s.centreLat}, {"lon", s.centreLon}, {"range", s.viewRange}}},
         {"trackPercent", s.trackPercent}};
  // Set to an array up front so that an empty list is written as [] and not as null.
  json& stations = j["stations"] = json::array();
  for (const SituationStation& st : s.stations) stations.push_back(stationJson(st));
  json& latest = j["latest"] = json::array();
  for (std::size_t i = 0; i < s.latest.size(); ++i) {
    json line = beaconLineJson(s.latest[i]);
    line["index"] = i;
    latest.push_back(std::move(line));
  }
  json& all = j["all"] = json::array();
  for (const std::string& line : s.all) all.push_back(beaconLineJson(line));
  json& messages = j["messages"] = json::array();
  for (const SituationMessage& m : s.messages) messages.push_back(messageJson(m));
  j["beaconsLogged"] = history.beaconsLogged();
  json& lines = j["heard"] = json::array();
  for (const HeardLine& h : heard) lines.push_back(heardJson(h));
  return j;
}

json beaconLogJson(const SessionHistory& history) {
  json lines = json::array();
  for (const std::string& line : history.beaconLog()) lines.push_back(beaconLineJson(line));
  return {{"beaconsLogged", history.beaconsLogged()}, {"lines", std::move(lines)}};
}

json stationsGeoJson(const Situation& s) {
  json features = json::array();
  for (const SituationStation& st : s.stations) {
    // A point needs coordinates, so stations without a position are left out here, though
    // situationJson still lists them.
    if (st.hasPosition) features.push_back(pointFeature(st.lat, st.lon, stationJson(st)));
  }
  return {{"type", "FeatureCollection"}, {"features", std::move(features)}};
}

json tracksGeoJson(const Situation& s) {
  // Gathers points by call even when stations alternate in the track: A1 B1 A2 becomes A1 A2 and
  // B1, each line in the track's order.
  std::map<std::string, json> lines;
  for (const SituationTrackPoint& p : s.track) {
    // Latitude and longitude both 0 count as no position. The test comes before the lookup below,
    // which would otherwise create an entry for a call without points.
    if (p.lat == 0 && p.lon == 0) continue;
    json& coordinates = lines[p.call];
    if (coordinates.is_null()) coordinates = json::array();
    coordinates.push_back({p.lon, p.lat});
  }
  json features = json::array();
  for (auto& [call, coordinates] : lines) {
    features.push_back({{"type", "Feature"},
                        {"geometry", {{"type", "LineString"}, {"coordinates", coordinates}}},
                        {"properties", {{"call", webText(call)}}}});
  }
  return {{"type", "FeatureCollection"}, {"features", std::move(features)}};
}

json mapsGeoJson(const std::vector<SituationMap>& maps) {
  json features = json::array();
  json catalogue = json::array();
  for (const SituationMap& map : maps) {
    // Added before the map's lines and labels are looked at, so a map with neither still has its
    // entry.
    catalogue.push_back(
        {{"map", webText(map.name)}, {"lat", map.lat}, {"lon", map.lon}, {"size", map.size}});
    for (const SituationMapLine& line : map.lines) {
      json coordinates = json::array();
      // The points are a flat run of latitude, longitude pairs: 48, 11, 49, 12 becomes [11, 48],
      // [12, 49]. Testing i + 1 ignores an odd number left at the end.
      for (std::size_t i = 0; i + 1 < line.points.size(); i += 2)
        coordinates.push_back({line.points[i + 1], line.points[i]});
      // The colour text is clamped to the palette, while colourNumber passes on the map's number
      // unchanged.
      features.push_back(
          {{"type", "Feature"},
           {"geometry", {{"type", "LineString"}, {"coordinates", std::move(coordinates)}}},
           {"properties",
            {{"map", webText(map.name)},
             {"colour", colourText(line.colour)},
             {"colourNumber", line.colour}}}});
    }
    for (const SituationMapLabel& label : map.labels) {
      features.push_back(pointFeature(label.lat, label.lon,
                                      {{"map", webText(map.name)},
                                       {"label", webText(label.name)},
                                       {"maxRange", label.maxRange}}));
    }
  }
  return {{"type", "FeatureCollection"},
          {"features", std::move(features)},
          {"catalogue", std::move(catalogue)}};
}

json stationHistoryJson(const std::string& call, const SessionHistory& history) {
  json j{{"call", webText(call)}};
  // These references stay good while more keys are added to j, because json keeps its objects in a
  // std::map, whose entries do not move.
  json& reports = j["reports"] = json::array();
  json& track = j["track"] = json::array();
  json& weather = j["weather"] = json::array();
  // Looked up by the call as the snapshot spells it, the key take stored, not by its webText form.
  // An unknown call gives a document with three empty lists.
  const std::deque<StationReport>* list = history.reports(call);
  if (!list) return j;
  for (const StationReport& r : *list) {
    json report = stationJson(r.station);
    report["serial"] = r.serial;
    report["seen"] = webText(r.time);
    reports.push_back(std::move(report));
    if (r.station.hasPosition) track.push_back({r.station.lon, r.station.lat});
    if (r.station.hasWeather) {
      json w = weatherJson(r.station.weather);
      w["received"] = webText(r.station.received);
      w["serial"] = r.serial;
      weather.push_back(std::move(w));
    }
  }
  return j;
}

}  // namespace zeko
