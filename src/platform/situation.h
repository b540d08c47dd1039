// The situation the station hands to a viewer outside it (the web page): plain copies of its
// tables, messages and screen, made by the main loop, and the sink it hands them to. The sink
// takes them without waiting; whatever it does with them happens on its own threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeko {

// A weather report carried in a station's record (symbol "_").
struct SituationWeather {
  double windDirection = 0;  // degrees
  double windSpeed = 0;      // miles per hour
  double temperature = 0;    // degrees Fahrenheit
  bool hasRain = false;      // false when the report says "None"
  double rain = 0;           // inches
  friend bool operator==(const SituationWeather&, const SituationWeather&) = default;
};

// A PositList entry: the own station (index 0), a station heard or an object.
struct SituationStation {
  int index = 0;
  std::string call;        // without its padding
  std::string positsLine;  // the line of the POSITS screen, trailing blanks removed
  std::string received;    // RECVED, DDHHMM
  std::string entered;     // ENTERED: the time marker and DDHHMM
  std::string latitudeText;
  std::string longitudeText;
  std::string courseText;  // CSE and SPD, empty when the record has none
  std::string speedText;
  std::string comment;
  char flag = ' ';    // "#" marked, "A" alarm, "T" tracked
  char marker = ' ';  // "*" a reported object, "+" an object marked for uplink
  char symbol = ' ';
  int colour = 15;  // the colour number the map draws it in
  bool hasPosition = false;
  double lat = 0;  // degrees, north positive
  double lon = 0;  // degrees, east positive
  double course = 0;
  double speed = 0;
  bool hasWeather = false;
  SituationWeather weather;
  friend bool operator==(const SituationStation&, const SituationStation&) = default;
};

// A point of the track memory.
struct SituationTrackPoint {
  std::string call;
  std::string received;
  double lat = 0;
  double lon = 0;
  friend bool operator==(const SituationTrackPoint&, const SituationTrackPoint&) = default;
};

// A message in or out, in the text the message window shows.
struct SituationMessage {
  bool outgoing = false;
  std::string call;  // the addressee of an outgoing message, the sender of an incoming one
  std::string text;
  std::string number;  // the message number, empty when it has none
  // Outgoing: "pending", "acknowledged" or "rejected"; incoming: "received".
  std::string state;
  int repeats = 0;   // incoming: how many times it arrived again
  std::string line;  // the whole list entry as the station keeps it
  friend bool operator==(const SituationMessage&, const SituationMessage&) = default;
};

// One map file of the catalogue as the map draws it: polylines in their colours.
struct SituationMapLine {
  int colour = 15;
  std::vector<double> points;  // latitude, longitude (east positive), latitude, ...
};
struct SituationMapLabel {
  std::string name;
  double lat = 0;
  double lon = 0;
  double maxRange = 0;  // statute miles of view range at which it is shown
};
struct SituationMap {
  std::string name;
  // The area the catalogue gives it: its centre and half its size in nautical miles.
  double lat = 0, lon = 0, size = 0;
  std::vector<SituationMapLine> lines;
  std::vector<SituationMapLabel> labels;
};

struct Situation {
  std::string myCall;
  std::string time;        // dayTimeStamp, DDHHMM
  std::string screenName;  // the screen the operator looks at: MAP, LATEST, POSITS, ...
  double centreLat = 0, centreLon = 0, viewRange = 0;  // the map's view, east positive
  std::vector<SituationStation> stations;
  std::vector<std::string> latest;  // the LATEST lines (whole records), entries 0..latestCount
  std::vector<std::string> all;     // the ALL lines, entries 1..allCount
  std::vector<SituationTrackPoint> track;
  std::vector<SituationMessage> messages;
  int trackPercent = 0;  // how full the track memory is
  // The screen as the window shows it: colour numbers, screenWidth x screenHeight.
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<std::uint8_t> screen;
  // The catalogue's maps: the same object in every snapshot of a run.
  std::shared_ptr<const std::vector<SituationMap>> maps;

  // Everything but the screen and the maps.
  bool sameTables(const Situation& o) const {
    return myCall == o.myCall && time == o.time && screenName == o.screenName &&
           centreLat == o.centreLat && centreLon == o.centreLon && viewRange == o.viewRange &&
           stations == o.stations && latest == o.latest && all == o.all && track == o.track &&
           messages == o.messages && trackPercent == o.trackPercent;
  }
};

class SituationSink {
 public:
  virtual ~SituationSink() = default;
  // A new snapshot, handed over whole; never waits for a viewer.
  virtual void publish(Situation situation) = 0;
  // A line heard from the TNC, at once (clock seconds): viewers learn of traffic as it comes,
  // between the snapshots.
  virtual void lineHeard(double clockSeconds, const std::string& line) = 0;
};

}  // namespace zeko
