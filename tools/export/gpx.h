// The station's files as GPX 1.1: one track per callsign from track-history lines, one
// waypoint per station of a backup's POSITS list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeko::gpx {

// The month a file's DDHHMM stamps belong to. With `day` set (the file's own date), a stamp
// of a later day of the month is taken from the month before, as the station's lists take it.
struct StampMonth {
  int year = 0;
  int month = 0;
  int day = 0;  // 0: every stamp lies in this month
};

// A DDHHMM stamp of the station's clock as a GPX time in UTC ("1996-09-14T12:00:00Z"), the
// clock being `offsetHours` ahead of UTC; nothing when the stamp is not a time of that month.
std::optional<std::string> stampTime(std::string_view ddhhmm, const StampMonth& month,
                                     double offsetHours);

struct Point {
  double lat = 0;  // degrees, north positive
  double lon = 0;  // degrees, east positive, as GPX has it
  std::optional<std::string> time;
  std::string name;         // the callsign
  std::string description;  // the comment
  std::string symbol;
};

struct Track {
  std::string name;
  std::vector<Point> points;
};

struct Export {
  std::vector<Point> waypoints;
  std::vector<Track> tracks;
};

// Adds every report of a track-history text (any concatenation of files) to the track of its
// callsign, in the order of the lines; lines without a valid position are passed over.
void addTrackHistory(Export& out, std::string_view text, const StampMonth& month,
                     double offsetHours);
// Adds the POSITS list of a backup file as waypoints. Raises ZekoError for a damaged file.
void addBackup(Export& out, std::string text, const StampMonth& month, double offsetHours);

// The GPX document.
std::string gpxText(const Export& out);

}  // namespace zeko::gpx
