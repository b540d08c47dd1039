// zeko-trafficgen: writes the demo traffic, twenty minutes of packets heard around the
// Chesapeake Bay and the Delaware Valley, in the capture form the built-in TNC replays.
// Usage: zeko-trafficgen > data/demo/traffic.txt   (the output is the same on every run)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double LOOP_SECONDS = 1200;
// The capture was recorded from 19:00 local time (23:00 UTC) on the 14th of September 1996.
constexpr int DAY = 14, START_HOUR = 19, UTC_OFFSET_HOURS = 4;
constexpr const char* DATE_DDMMYY = "140996";
// The demo station's own callsign: messages addressed to it are answered by the station.
constexpr const char* DEMO_CALL = "N0ZEK";
// The committee boat takes part in messages: the built-in TNC has it acknowledge what the
// station sends it and now and then send the station a message of its own.
constexpr const char* CORRESPONDENT = "KB3QZD";

constexpr double PI = 3.14159265358979;

// Degrees; longitude west positive.
struct Place {
  double lat;
  double lon;
};

namespace town {
constexpr Place WASHINGTON{38.895, 77.036}, COLLEGE_PARK{38.981, 76.937}, LAUREL{39.099, 76.848},
    BALTIMORE{39.290, 76.612}, WHITE_MARSH{39.375, 76.470}, TOWSON{39.401, 76.602},
    GLEN_BURNIE{39.163, 76.625}, COLUMBIA{39.203, 76.861}, BWI{39.175, 76.668},
    ANNAPOLIS{38.978, 76.492}, ANNAPOLIS_HARBOUR{38.972, 76.476}, SEVERN_MOUTH{38.960, 76.462},
    KENT_ISLAND{38.981, 76.316}, BOWIE{38.960, 76.740}, PAROLE{38.985, 76.550},
    EASTON{38.774, 76.076}, CAMBRIDGE{38.563, 76.079}, CHESTERTOWN{39.209, 76.067},
    SALISBURY{38.361, 75.599}, OCEAN_CITY{38.336, 75.085}, FREDERICK{39.414, 77.411},
    HAGERSTOWN{39.642, 77.720}, WESTMINSTER{39.575, 76.996}, BEL_AIR{39.536, 76.348},
    ABERDEEN{39.510, 76.164}, HAVRE_DE_GRACE{39.549, 76.091}, ELKTON{39.607, 75.833},
    NEWARK_DE{39.684, 75.750}, WILMINGTON{39.746, 75.547}, DOVER{39.158, 75.524},
    SMYRNA{39.300, 75.605}, REHOBOTH{38.721, 75.076}, PHILADELPHIA{39.952, 75.165},
    CHERRY_HILL{39.934, 75.031}, MEDIA{39.917, 75.388}, WEST_CHESTER{39.960, 75.606},
    NORRISTOWN{40.121, 75.340}, DOYLESTOWN{40.310, 75.130}, TRENTON{40.217, 74.743},
    PRINCETON{40.357, 74.667}, HAMMONTON{39.637, 74.802}, EGG_HARBOR{39.528, 74.648},
    ATLANTIC_CITY{39.364, 74.423}, VINELAND{39.486, 75.026}, MILLVILLE{39.402, 75.039},
    CAPE_MAY{38.935, 74.906}, HARRISBURG{40.273, 76.887}, LANCASTER{40.038, 76.306},
    PARADISE{40.009, 76.128}, YORK{39.963, 76.728}, LOGANVILLE{39.855, 76.707},
    YORK_FAIRGROUNDS{39.951, 76.751}, GETTYSBURG{39.831, 77.231}, READING{40.336, 75.927},
    RACE_MARK{38.930, 76.450}, FOX_HIDEOUT{39.935, 75.512};
}  // namespace town

std::mt19937 rng(19960914);

// Uniform in [low, high), the same on every platform.
double uniform(double low, double high) {
  return low + (high - low) * (static_cast<double>(rng()) / 4294967296.0);
}

std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// DDMM.mm (or DDDMM.mm) and the hemisphere, minutes rounded as a GPS would show them.
std::string degreesMinutes(double value, int degreeDigits, char hemisphere) {
  int hundredths = static_cast<int>(std::lround(value * 6000));
  return format("%0*d%02d.%02d%c", degreeDigits, hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100, hemisphere);
}
std::string latText(double lat) {
  return degreesMinutes(lat, 2, 'N');
}
std::string lonText(double lon) {
  return degreesMinutes(lon, 3, 'W');
}
std::string position(Place p) {
  return latText(p.lat) + "/" + lonText(p.lon);
}

// NMEA's ddmm.mmmm with four decimals.
std::string nmeaDegrees(double value, int degreeDigits) {
  long tenThousandths = std::lround(value * 600000);
  return format("%0*ld%02ld.%04ld", degreeDigits, tenThousandths / 600000,
                tenThousandths / 10000 % 60, tenThousandths % 10000);
}

int clockSeconds(double t, int offsetHours = 0) {
  return static_cast<int>((START_HOUR + offsetHours) * 3600 + t);
}
std::string ddhhmm(double t, int offsetHours = 0) {
  int s = clockSeconds(t, offsetHours);
  return format("%02d%02d%02d", DAY, s / 3600 % 24, s / 60 % 60);
}
std::string hhmmss(double t) {
  int s = clockSeconds(t, UTC_OFFSET_HOURS);
  return format("%02d%02d%02d", s / 3600 % 24, s / 60 % 60, s % 60);
}
std::string three(int value) {
  return format("%03d", value);
}

std::string withChecksum(const std::string& sentence) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < sentence.size(); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  return sentence + format("*%02X", sum);
}

double nauticalMiles(Place a, Place b) {
  double dLat = b.lat - a.lat;
  double dEast = (a.lon - b.lon) * std::cos((a.lat + b.lat) / 2 * PI / 180);
  return 60 * std::hypot(dLat, dEast);
}
int courseDegrees(Place a, Place b) {
  double dLat = b.lat - a.lat;
  double dEast = (a.lon - b.lon) * std::cos((a.lat + b.lat) / 2 * PI / 180);
  int course = static_cast<int>(std::lround(std::atan2(dEast, dLat) * 180 / PI));
  return course <= 0 ? course + 360 : course;
}

// The 4- or 6-character Maidenhead locator of a place.
std::string locator(Place p, bool subsquare) {
  double lon = 180 - p.lon;
  double lat = p.lat + 90;
  std::string text{static_cast<char>('A' + static_cast<int>(lon / 20)),
                   static_cast<char>('A' + static_cast<int>(lat / 10)),
                   static_cast<char>('0' + static_cast<int>(std::fmod(lon, 20) / 2)),
                   static_cast<char>('0' + static_cast<int>(std::fmod(lat, 10)))};
  if (subsquare) {
    text += static_cast<char>('a' + static_cast<int>(std::fmod(lon, 2) * 12));
    text += static_cast<char>('a' + static_cast<int>(std::fmod(lat, 1) * 24));
  }
  return text;
}

struct Entry {
  double t;
  std::string line;
};

class Capture {
 public:
  // One packet heard t seconds into the loop. "via" is the digipeater list as printed, the
  // digipeater it was heard from marked with "*"; empty when heard direct.
  void add(double t, const std::string& from, const std::string& to, const std::string& via,
           const std::string& info) {
    addRaw(t, from + ">" + to + (via.empty() ? "" : "," + via) + ":" + info);
  }
  void addRaw(double t, const std::string& line) {
    t = std::fmod(t, LOOP_SECONDS);
    entries_.push_back({std::round(t * 10) / 10, line});
  }
  void write(std::ostream& out) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.t < b.t; });
    out << "# ZEKO demo traffic: packets heard around the Chesapeake Bay and the Delaware Valley.\n"
           "# Written by zeko-trafficgen (tools/trafficgen); change the generator, not this file.\n"
           "# Each entry is the time in seconds into the loop, a tab, and the monitor line as the\n"
           "# TNC prints it with its digipeater list. \"loop\", a tab and seconds give the length\n"
           "# of one pass; lines starting with \"#\" are comments. \"answers\", a tab and a\n"
           "# callsign name a station that acknowledges the messages sent to it and now and\n"
           "# then sends one to the station.\n";
    out << "loop\t" << static_cast<int>(LOOP_SECONDS) << "\n";
    out << "answers\t" << CORRESPONDENT << "\n";
    for (const Entry& e : entries_) out << format("%.1f", e.t) << "\t" << e.line << "\n";
  }

 private:
  std::vector<Entry> entries_;
};

// Times from `first` every `period` seconds (give or take a tenth) to the end of the loop.
std::vector<double> every(double period, double first) {
  std::vector<double> times;
  for (double t = first; t < LOOP_SECONDS; t += period * uniform(0.9, 1.1)) times.push_back(t);
  return times;
}

// A station running this program at a fixed site: position report and status beacon.
struct FixedStation {
  const char* call;
  Place place;
  char symbol;
  const char* comment;
  const char* beacon;
  const char* beaconEntered;  // DDHHMM the operator typed the beacon text
  const char* via;
  double period;
};

const FixedStation FIXED[] = {
    {"W3QZA", town::BALTIMORE, '-', "Fells Point", "Monitoring 145.01 - Baltimore ZEKO net",
     "131842", "RELAY*", 420},
    {"N3QZC", town::COLUMBIA, '-', "Columbia MD", "Home station, QRV 2m and 70cm", "120915",
     "RELAY*", 540},
    {"KB3QZD", town::ANNAPOLIS, '-', "Eastport", "Race committee for the Wednesday regatta",
     "141730", "", 360},
    {"W3QZE", town::GLEN_BURNIE, '-', "Glen Burnie", "ARES net Thursdays 8pm on the repeater",
     "101200", "RELAY*", 600},
    {"N3QZF", town::WASHINGTON, '-', "Capitol Hill", "Washington DC, listening on 145.01", "140800",
     "WIDE*", 480},
    {"WA3QZJ", town::LAUREL, '-', "Laurel MD", "Old laptop and a TNC, works fine", "091033",
     "RELAY*", 570},
    {"N3QZK", town::BEL_AIR, '-', "Bel Air", "Harford County SKYWARN spotter", "130700",
     "RELAY,WIDE*", 510},
    {"K3QZL", town::ABERDEEN, '-', "Aberdeen", "QRT for dinner back at 8", "141815", "RELAY*", 450},
    {"W3QZN", town::WILMINGTON, '-', "Wilmington DE", "Delaware ZEKO net Sunday 9pm", "111400",
     "WIDE*", 600},
    {"N3QZP", town::NEWARK_DE, '-', "Newark DE", "Univ radio club station", "140930", "RELAY*",
     390},
    {"K3QZR", town::DOVER, '-', "Dover DE", "Kent County ARES - shelter drill Saturday", "141100",
     "WIDE*", 480},
    {"N3QZT", town::CHERRY_HILL, '-', "Cherry Hill NJ", "Looking for a 9600 baud TNC", "121945",
     "WIDE*", 540},
    {"K2QZU", town::TRENTON, '-', "Trenton NJ", "Mercer County, on most evenings", "131300",
     "RELAY,WIDE*", 600},
    {"W2QZV", town::ATLANTIC_CITY, '-', "Atlantic City", "Boardwalk station - 2m only", "140200",
     "WIDE*", 570},
    {"N2QZW", town::VINELAND, '-', "Vineland NJ", "Cumberland County net Tue 8pm", "101815",
     "RELAY*", 600},
    {"K3QZX", town::HARRISBURG, '-', "Harrisburg", "Central PA gateway testing", "140600", "WIDE*",
     480},
    {"W3QZY", town::LANCASTER, '-', "Lancaster", "Red Rose net after the ball game", "141845",
     "RELAY*", 540},
    {"N3QZZ", town::YORK, '-', "York PA", "York hamfest Saturday - talk-in 146.97", "131120",
     "RELAY,WIDE*", 420},
    {"KA3ZQA", town::EASTON, '-', "Easton MD", "Eastern Shore link via the Bay Bridge digi",
     "140515", "WIDE*", 600},
    {"KA3ZQB", town::SALISBURY, '-', "Salisbury MD", "Delmarva net Monday 8pm", "111730", "WIDE*",
     570},
    {"W3ZQE", town::CHESTERTOWN, '-', "Chestertown", "Kent Island ferry memories", "121000",
     "RELAY*", 600},
    {"K3ZQF", town::READING, '-', "Reading PA", "Berks County ZEKO users", "131500", "RELAY,WIDE*",
     540},
    {"N2ZQH", town::CAPE_MAY, '-', "Cape May", "Watching the ferry come in", "141500", "WIDE*",
     600},
};

// A digipeater or mailbox with only the TNC's own beacon and identification.
struct TncBeacon {
  const char* call;
  Place place;
  char symbol;
  const char* text;    // after the position
  const char* prefix;  // text before the "!", or ""
  const char* id;      // identification text, or nullptr
  double period;
};

const TncBeacon TNC_BEACONS[] = {
    {"K3QZB", town::TOWSON, '#', "RELAY digi Towson 1200 baud", "", "K3QZB/R RELAY/D", 600},
    {"K3QZH", town::FREDERICK, '#', "WIDE digi on the mountain", "", "K3QZH/R WIDE/D", 600},
    {"W3QZS", town::PHILADELPHIA, '[', "Delaware Valley mailbox, connect W3QZS-4", "PBBS W3QZS-4 ",
     nullptr, 600},
    {"W3ZQG", town::KENT_ISLAND, '#', "Bay Bridge RELAY digi", "Kent Island ",
     "W3ZQG/R RELAY/D W3ZQG-1/B", 600},
};

// A mobile going out and back along a straight stretch of road once a pass.
enum class Sends { ZEKO_LOCAL, ZEKO_GPS, NMEA_RMC, NMEA_GGA };
struct Mobile {
  const char* call;
  Place from;
  Place to;
  char symbol;
  const char* comment;
  const char* via;
  double interval;
  Sends sends;
};

const Mobile MOBILES[] = {
    {"KC3QZA-9", town::BALTIMORE, town::WHITE_MARSH, '>', "I-95 north of the tunnel", "RELAY*", 60,
     Sends::ZEKO_LOCAL},
    {"N3ZQM-9", town::NEWARK_DE, town::WILMINGTON, '>', "I-95 Delaware, 146.52", "WIDE*", 75,
     Sends::ZEKO_GPS},
    {"K3ZQN", town::LAUREL, town::COLLEGE_PARK, '>', "Commuting on I-95", "RELAY*", 90,
     Sends::ZEKO_LOCAL},
    {"W3ZQP-9", town::ANNAPOLIS, town::KENT_ISLAND, '>', "US-50 over the Bay Bridge", "WIDE*", 45,
     Sends::ZEKO_GPS},
    {"KB3ZQR", town::BOWIE, town::PAROLE, '>', "US-50 toward Annapolis", "RELAY*", 120,
     Sends::ZEKO_LOCAL},
    {"N2ZQS-9", town::HAMMONTON, town::EGG_HARBOR, '>', "AC Expressway, 146.52", "WIDE*", 60,
     Sends::ZEKO_GPS},
    {"K2ZQT-9", town::TRENTON, town::PRINCETON, '>', "", "RELAY*", 60, Sends::NMEA_RMC},
    {"W3ZQU", town::YORK, town::LOGANVILLE, '>', "I-83 south of York", "RELAY*", 100,
     Sends::ZEKO_LOCAL},
    {"N3ZQV-9", town::DOVER, town::SMYRNA, '>', "DE-1 northbound", "WIDE*", 80, Sends::ZEKO_GPS},
    {"KA3ZQW", town::LANCASTER, town::PARADISE, '>', "US-30 east, Amish country", "RELAY*", 110,
     Sends::ZEKO_LOCAL},
    {"WA3ZQX", town::ANNAPOLIS_HARBOUR, town::SEVERN_MOUTH, '~', "S/V Osprey under sail", "RELAY*",
     120, Sends::ZEKO_LOCAL},
    {"N3ZQY-7", town::BWI, town::KENT_ISLAND, '\'', "", "WIDE*", 30, Sends::NMEA_GGA},
};

// Where a mobile is, its course and speed (knots), t seconds into the pass.
struct Fix {
  Place at;
  int course;
  int knots;
};
Fix mobileFix(const Mobile& m, double t) {
  double half = LOOP_SECONDS / 2;
  bool outbound = t < half;
  Place a = outbound ? m.from : m.to;
  Place b = outbound ? m.to : m.from;
  double f = (outbound ? t : t - half) / half;
  Place at{a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f};
  int knots = static_cast<int>(std::lround(nauticalMiles(a, b) / half * 3600));
  return {at, courseDegrees(a, b), knots};
}

void addFixed(Capture& capture, const FixedStation& s, double queryAt) {
  auto posit = [&](double t) {
    capture.add(t, s.call, "ZEKO", s.via,
                "@" + ddhhmm(t) + "/" + position(s.place) + s.symbol + s.comment);
  };
  auto beacon = [&](double t) {
    capture.add(t, s.call, "ZEKO", s.via, std::string("@") + s.beaconEntered + "/" + s.beacon);
  };
  for (double t : every(s.period, uniform(0, s.period))) posit(t);
  // The status beacon, heard again and again: the same text each time.
  for (double t : every(s.period * 1.5, uniform(0, s.period))) beacon(t);
  // Everyone answers the net query at a moment of its own.
  double answer = queryAt + uniform(10, 129);
  beacon(answer);
  posit(answer + 1.5);
}

void addTncBeacon(Capture& capture, const TncBeacon& b) {
  std::string info = std::string(b.prefix) + "!" + position(b.place) + b.symbol + b.text;
  for (double t : every(b.period, uniform(0, b.period))) capture.add(t, b.call, "BEACON", "", info);
  if (b.id != nullptr) {
    for (double t : every(b.period, uniform(0, b.period))) capture.add(t, b.call, "ID", "", b.id);
  }
}

void addMobile(Capture& capture, const Mobile& m) {
  for (double t : every(m.interval, uniform(0, m.interval))) {
    Fix fix = mobileFix(m, t);
    std::string motion = three(fix.course) + "/" + three(fix.knots);
    switch (m.sends) {
      case Sends::ZEKO_LOCAL:
        capture.add(t, m.call, "ZEKO", m.via,
                    "@" + ddhhmm(t) + "/" + position(fix.at) + m.symbol + motion + "/" + m.comment);
        break;
      case Sends::ZEKO_GPS:
        capture.add(t, m.call, "ZEKO", m.via,
                    "z" + ddhhmm(t, UTC_OFFSET_HOURS) + "/" + position(fix.at) + m.symbol + motion +
                        "/RMC Fix " + m.comment);
        break;
      case Sends::NMEA_RMC: {
        // The course's jitter is drawn before the speed's, one statement each: the committed
        // capture was made in this order, and two draws in one expression come out in
        // whichever order the compiler likes.
        const double course = fix.course + uniform(-0.4, 0.4);
        const double knots = fix.knots + uniform(-0.4, 0.4);
        capture.add(
            t, m.call, "ZEKO", m.via,
            withChecksum("$GPRMC," + hhmmss(t) + ",A," + nmeaDegrees(fix.at.lat, 2) + ",N," +
                         nmeaDegrees(fix.at.lon, 3) + ",W," + format("%05.1f", knots) + "," +
                         format("%05.1f", course) + "," + DATE_DDMMYY + ",,"));
        break;
      }
      case Sends::NMEA_GGA:
        capture.add(
            t, m.call, "ZEKO", m.via,
            withChecksum("$GPGGA," + hhmmss(t) + "," + nmeaDegrees(fix.at.lat, 2) + ",N," +
                         nmeaDegrees(fix.at.lon, 3) + ",W,1,07,1.1," +
                         format("%05d", static_cast<int>(uniform(2950, 3050))) + ",M,-34.0,M,,"));
        break;
    }
  }
}

// Weather stations: wind, temperature and rain in the position report, every 12 minutes and
// within seconds of a weather query.
struct WeatherStation {
  const char* call;
  Place place;
  int windSixteenths;  // the direction as the station's vane gives it
  int windMph;
  int temperatureF;
  const char* rain;  // "/R" and three characters, or "/None"
  bool manual;
};

const WeatherStation WEATHER[] = {
    {"W3ZQJ", town::HAGERSTOWN, 12, 8, 64, "/None", false},
    {"N3ZQK", town::WESTMINSTER, 13, 12, 66, "/R0.2", false},
    {"K3ZQL", town::CAMBRIDGE, 10, 15, 71, "/R000", false},
    {"KA3ZQM", town::OCEAN_CITY, 8, 18, 70, "/R000", true},
};

void addWeather(Capture& capture, const WeatherStation& w, double wxQueryAt) {
  auto report = [&](double t) {
    int sixteenths = (w.windSixteenths + static_cast<int>(uniform(0, 3)) + 15) % 16;
    int dir = static_cast<int>(sixteenths * 22.5);
    int speed = std::max(0, w.windMph + static_cast<int>(uniform(-3, 4)));
    std::string weather = "_" + three(dir) + "/" + three(speed) + "/T" + three(w.temperatureF);
    weather += w.manual ? std::string("/R000WXstn(manual)") : std::string(w.rain) + "/WXstn(auto)";
    capture.add(t, w.call, "ZEKO", "WIDE*", "@" + ddhhmm(t) + "/" + position(w.place) + weather);
  };
  for (double t : every(720, uniform(0, 720))) report(t);
  report(wxQueryAt + uniform(2, 10));
}

// A fox hunt near West Chester: one hunter types beam headings, another has a Doppler unit,
// and the hunt's object marks the suspected hideout.
void addFoxHunt(Capture& capture) {
  Place beam = town::WEST_CHESTER;
  Place doppler = town::MEDIA;
  for (double t : every(300, 40)) {
    int heading = courseDegrees(beam, town::FOX_HIDEOUT);
    capture.add(t, "KC3ZQC", "DF", "RELAY*",
                "@" + ddhhmm(t) + "/" + position(beam) + "\\" + three(heading) +
                    "/905/DF Bearing & Quality");
  }
  for (double t : every(300, 130)) {
    int bearing = courseDegrees(doppler, town::FOX_HIDEOUT) + static_cast<int>(uniform(-3, 4));
    int hits = static_cast<int>(uniform(4, 9));
    int quality = static_cast<int>(uniform(5, 9));
    capture.add(t, "N3ZQD", "DF", "RELAY*",
                "@" + ddhhmm(t) + "/" + position(doppler) + "\\" + three(bearing) + "/" +
                    std::to_string(hits) + "0" + std::to_string(quality) +
                    "/Doppler DF Bearing/Quality");
  }
  for (double t : every(600, 200)) {
    capture.add(
        t, "KC3ZQC", "ZEKO", "RELAY*",
        "FOX      *" + ddhhmm(t) + "/" + position(town::FOX_HIDEOUT) + "oSuspected fox, 2m hunt");
  }
}

// Objects kept on the map by other stations: a hamfest, a shelter and a committee boat.
void addObjects(Capture& capture) {
  for (double t : every(600, 75)) {
    capture.add(t, "N3QZZ", "ZEKO", "RELAY,WIDE*",
                "HAMFEST  *131120/" + position(town::YORK_FAIRGROUNDS) +
                    ".York Fairgrounds hamfest Sat 7am");
  }
  for (double t : every(600, 330)) {
    capture.add(t, "K3QZR", "ZEKO", "WIDE*",
                "SHELTER  *141100/" + position(Place{39.185, 75.540}) + "-Drill shelter, Dover HS");
  }
  // The committee boat runs between the harbour and the race mark.
  Mobile course{"RACEBOAT", town::ANNAPOLIS_HARBOUR, town::RACE_MARK, '~', "", "",
                0,          Sends::ZEKO_LOCAL};
  for (double t : every(150, 20)) {
    Fix fix = mobileFix(course, t);
    capture.add(t, "KB3QZD", "ZEKO", "",
                "RACEBOAT *" + ddhhmm(t) + "/" + position(fix.at) + "~" + three(fix.course) + "/" +
                    three(fix.knots) + "/Committee boat");
  }
}

// Grid-square reports from stations that give only their locator.
void addGridSquares(Capture& capture) {
  struct Grid {
    const char* call;
    Place place;
    bool subsquare;
    const char* comment;
  };
  const Grid grids[] = {
      {"K3ZQZ", town::GETTYSBURG, false, " QRP portable at the battlefield"},
      {"N2ZQA", town::MILLVILLE, false, " Home, no GPS yet"},
      {"KC3ZQB", town::DOYLESTOWN, true, "Bucks County"},
      {"WA3ZQC", town::HAVRE_DE_GRACE, true, "Susquehanna flats"},
  };
  for (const Grid& g : grids) {
    for (double t : every(600, uniform(0, 600))) {
      capture.add(t, g.call, "ZEKO", "WIDE*",
                  "[" + locator(g.place, g.subsquare) + "]" + g.comment);
    }
  }
}

// NMEA fixes that fixed stations send through their TNCs.
void addTncGpsReports(Capture& capture) {
  Place norristown = town::NORRISTOWN;
  for (double t : every(600, 250)) {
    capture.add(t, "KA3ZQT", "BEACON", "RELAY*",
                "$GPGGA," + hhmmss(t) + "," + latText(norristown.lat).substr(0, 7) + ",N," +
                    lonText(norristown.lon).substr(0, 8) + ",W");
  }
  Place rehoboth = town::REHOBOTH;
  for (double t : every(600, 480)) {
    capture.add(t, "KC3ZQU", "ZEKO", "WIDE*",
                hhmmss(t) + "," + latText(rehoboth.lat).substr(0, 7) + ",N," +
                    lonText(rehoboth.lon).substr(0, 8) + ",W,1,05,1.8,12,M");
  }
}

std::string addressee(const std::string& call) {
  return (call + "         ").substr(0, 9);
}

void addMessages(Capture& capture) {
  auto message = [&](double t, const std::string& from, const std::string& to,
                     const std::string& text) {
    capture.add(t, from, "ZEKO", "RELAY*", addressee(to) + ":" + text);
  };
  message(120, "N3QZP", "K3QZR", "Are you going to the York hamfest?{2");
  message(148, "K3QZR", "N3QZP", "ack2");
  message(163, "K3QZR", "N3QZP", "Yes, leaving Dover at 5am. Want a ride?{5");
  message(181, "K3QZR", "N3QZP", "Yes, leaving Dover at 5am. Want a ride?{5");
  message(205, "N3QZP", "K3QZR", "ack5");
  message(690, "W3QZA", "KB3QZD", "Race results on the BBS tonight?{8");
  message(712, "KB3QZD", "W3QZA", "ack8");
  // To the demo station, which answers with an acknowledgement (the sender retries once).
  message(430, "KB3QZD", DEMO_CALL, "Welcome to the Chesapeake ZEKO net!{3");
  message(475, "KB3QZD", DEMO_CALL, "Welcome to the Chesapeake ZEKO net!{3");
  message(1010, "N3QZF", DEMO_CALL, "?ZEKO?{6");
}

void addQueriesAndStatus(Capture& capture, double queryAt, double wxQueryAt) {
  capture.add(queryAt, "K3QZX", "ZEKO", "WIDE*", "?ZEKO?");
  capture.add(wxQueryAt, "KB3ZQX", "ZEKO", "RELAY*", "?WX?");
  capture.add(215, "N3ZQW", "ZEKO", "RELAY,WIDE*", "Ping! (test pkt via RELAY,WIDE)");
  capture.add(905, "KC3QZA-9", "ZEKO", "RELAY*", "Ping! (test pkt via RELAY)");
  capture.add(95, "W3QZS", "MAIL", "", "Mail for: N3QZT K3QZL W3QZA");
  capture.add(695, "W3QZS", "MAIL", "", "Mail for: N3QZT K3QZL W3QZA KB3QZD");
  capture.add(330, "N3QZK", "SKYWRN", "RELAY*",
              "Severe thunderstorm watch for Harford and Cecil counties until 11 pm");
  capture.add(560, "K3QZR", "QST", "WIDE*", "VE exam session Saturday 9am Dover public library");
  capture.add(640, "N2ZQE", "CQ", "", "CQ CQ de N2ZQE Pennsville NJ, anyone on tonight?");
  capture.add(45, "KB3ZQX", "BEACON", "", ">Back on the air after the storm");
  capture.add(845, "KB3ZQX", "BEACON", "", ">Back on the air after the storm");
  capture.add(380, "N2ZQE", "BEACON", "", "Pennsville NJ - TNC only, no map program yet");
  // Packets the station does not take: other destinations, headers that are garbled or too
  // long, and text too long to be a report.
  capture.add(150, "KC3ZQV", "TEST", "", "test 1 2 3");
  capture.add(760, "KC3ZQV", "APX201", "WIDE*", "Beacon from an unknown program");
  capture.addRaw(260, "N3ZQW ZEKO,RELAY*:@141904/3945.10N/07520.30W-garbled header");
  capture.addRaw(520, "KB3ZQXYZ-15>ZEKO:source too long to be a callsign");
  capture.addRaw(610, "K3>ZEKO:source too short");
  capture.addRaw(880, "W3ZQK-12>ZEKOBEACON12:destination garbled into a long header");
  capture.addRaw(1080, "N2ZQA>ZEKO:ok");
  capture.add(470, "W3QZS", "BEACON", "",
              "Delaware Valley mailbox W3QZS-4: 40 MB of bulletins, keyboard-to-keyboard chat, "
              "DX cluster spots and the ARRL bulletins, connect W3QZS-4 on 145.05 anytime");
  capture.add(1150, "K3ZQF", "ZEKO", "RELAY,WIDE*",
              "@131500/Berks County ZEKO users meet the first Thursday of each month at the "
              "Reading library, 7pm, bring your laptop and TNC for help with setup");
  // A station changes its status text during the pass.
  capture.add(980, "W3QZA", "ZEKO", "RELAY*", "@141915/Net control tonight for the bay net");
}

}  // namespace

int main() {
  Capture capture;
  const double queryAt = 610;
  const double wxQueryAt = 300;
  for (const FixedStation& s : FIXED) addFixed(capture, s, queryAt);
  for (const TncBeacon& b : TNC_BEACONS) addTncBeacon(capture, b);
  for (const Mobile& m : MOBILES) addMobile(capture, m);
  for (const WeatherStation& w : WEATHER) addWeather(capture, w, wxQueryAt);
  addFoxHunt(capture);
  addObjects(capture);
  addGridSquares(capture);
  addTncGpsReports(capture);
  addMessages(capture);
  addQueriesAndStatus(capture, queryAt, wxQueryAt);
  capture.write(std::cout);
  return 0;
}
