// The station's files as GPX 1.1.
#include "export/gpx.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/text.h"
#include "files/backup.h"
#include "platform/screen.h"
#include "stations/tables.h"

namespace zeko::gpx {

namespace {

// Turns station records into GPX text in two stages. The add functions gather points into an
// Export: each record goes through pointOf, which drops it if its position is unusable, turns its
// longitude to the GPX sign and has stampTime resolve its stamp. gpxText then writes the gathered
// waypoints and tracks through appendPoint. Texts stay in the station's code page until xmlText
// converts them on writing, and further files can be added to the same Export before that.
bool isDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Record text (code page 437, heard on the air) as XML character data.
std::string xmlText(std::string_view text) {
  std::string out;
  for (char c : cp437ToUtf8(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
      // negative, compare below 0x20 and be dropped.
      default:
        // Control characters have no place in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

// GPX wants plain decimal degrees; six places are a tenth of a metre, finer than the records.
std::string degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// GPX longitudes run from -180 up to but not including 180: the meridian of 180 degrees is
// written as -180, also when a longitude just short of it rounds to it.
std::string longitudeDegrees(double value) {
  // Rounded to the six places printed before the comparison: 179.9999997 becomes 180 here and so
  // -180, where the test on the raw value would let "180.000000" through.
  double rounded = std::round(value * 1e6) / 1e6;
  if (rounded >= 180) rounded -= 360;
  return degrees(rounded);
}

// The point of a station record, when it has a position on the earth.
std::optional<Point> pointOf(const StationRecord& record, const StampMonth& month,
                             double offsetHours) {
  const StationFields f = unpackFields(record, 0);
  // A position of exactly 0, 0 counts as none. NaN needs the isfinite tests, because its
  // comparisons with 90 and 180 are false.
  if ((f.stationLat == 0 && f.stationLon == 0) || std::fabs(f.stationLat) > 90 ||
      std::fabs(f.stationLon) > 180 || !std::isfinite(f.stationLat) || !std::isfinite(f.stationLon))
    return std::nullopt;
  Point p;
  p.lat = f.stationLat;
  // The station counts west as positive, GPX east.
  p.lon = -f.stationLon;
  // A stamp that cannot be resolved leaves the time empty; the point is kept.
  p.time = stampTime(record.receivedText(), month, offsetHours);
  p.name = rtrim(f.recCall);
  p.description = trim(f.recComment);
  p.symbol = std::string(1, f.recSymbol);
  return p;
}

void appendPoint(std::string& out, const char* element, const Point& p, bool withNames) {
  out += std::string("<") + element + " lat=\"" + degrees(p.lat) + "\" lon=\"" +
         longitudeDegrees(p.lon) + "\">";
  // The GPX schema fixes this order: time, name, desc, sym.
  if (p.time) out += "<time>" + *p.time + "</time>";
  if (withNames) {
    out += "<name>" + xmlText(p.name) + "</name>";
    if (!p.description.empty()) out += "<desc>" + xmlText(p.description) + "</desc>";
    if (p.symbol != " ") out += "<sym>" + xmlText(p.symbol) + "</sym>";
  }
  out += std::string("</") + element + ">\n";
}

}  // namespace

std::optional<std::string> stampTime(std::string_view ddhhmm, const StampMonth& month,
                                     double offsetHours) {
  using namespace std::chrono;
  // With six digits assured, the stoi calls below cannot throw.
  if (ddhhmm.size() != 6 || !isDigits(ddhhmm)) return std::nullopt;
  const int day = std::stoi(std::string(ddhhmm.substr(0, 2)));
  const int hour = std::stoi(std::string(ddhhmm.substr(2, 2)));
  const int minute = std::stoi(std::string(ddhhmm.substr(4, 2)));
  if (hour > 23 || minute > 59) return std::nullopt;
  year_month ym = year{month.year} / std::chrono::month{static_cast<unsigned>(month.month)};
  if (!ym.ok()) return std::nullopt;
  // In a file dated 14 September, a stamp of day 15 is 15 August; in January the step leads to
  // December of the year before.
  if (month.day != 0 && day > month.day) ym -= months{1};
  const year_month_day date = ym / std::chrono::day{static_cast<unsigned>(day)};
  // Checked after the step back, so day 31 falls out if the month arrived at has only 30 days, as
  // does day 0.
  if (!date.ok()) return std::nullopt;
  // Subtracting a negative offset moves the time later: 142230 at -5 hours is 03:30 UTC on the
  // 15th, so the date is taken anew from the result. Offsets are rounded to whole minutes, 5.5
  // hours being 330.
  const auto at = sys_days(date) + hours{hour} + minutes{minute} -
                  minutes{static_cast<long>(std::lround(offsetHours * 60))};
  const year_month_day utcDate{floor<days>(at)};
  const hh_mm_ss clock{floor<minutes>(at - floor<days>(at))};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00Z", int(utcDate.year()),
                static_cast<int>(unsigned(utcDate.month())),
                static_cast<int>(unsigned(utcDate.day())), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()));
  return text;
}

void addTrackHistory(Export& out, std::string_view text, const StampMonth& month,
                     double offsetHours) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trim(line).empty()) continue;
    // An older file may hold control bytes heard on the air: named as the station stores them.
    const std::optional<Point> p = pointOf(StationRecord(markedControls(line)), month, offsetHours);
    if (!p) continue;
    Track* track = nullptr;
    // Searched afresh for each line, since emplace_back may move the tracks and leave an older
    // pointer dangling. Tracks of earlier calls are found too, so one callsign's reports from
    // several files share a track.
    for (Track& t : out.tracks)
      if (t.name == p->name) track = &t;
    if (!track) track = &out.tracks.emplace_back(Track{p->name, {}});
    track->points.push_back(*p);
  }
}

void addBackup(Export& out, std::string text, const StampMonth& month, double offsetHours) {
  const BackupContents backup = readBackupText(std::move(text));
  for (const StationRecord& record : backup.posits)
    if (const std::optional<Point> p = pointOf(record, month, offsetHours))
      out.waypoints.push_back(*p);
}

std::string gpxText(const Export& out) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"zeko-export\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  // GPX 1.1 wants all waypoints ahead of the first track.
  for (const Point& p : out.waypoints) appendPoint(text, "wpt", p, true);
  for (const Track& track : out.tracks) {
    text += "<trk><name>" + xmlText(track.name) + "</name><trkseg>\n";
    for (const Point& p : track.points) appendPoint(text, "trkpt", p, false);
    text += "</trkseg></trk>\n";
  }
  text += "</gpx>\n";
  return text;
}

}  // namespace zeko::gpx
