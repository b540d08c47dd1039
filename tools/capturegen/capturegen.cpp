// zeko-capturegen: writes the monitor lines of a busy channel, or of a day replayed, as the TNC
// prints them (CR LF after each): a few hundred stations sending position reports, status texts,
// objects, grid squares and GPS sentences, a station not heard for a while every few lines, so
// that every table of the station is full and keeps dropping its oldest entries.
// Usage: zeko-capturegen [LINES [STATIONS]] > capture.txt   (default 1000000 lines of 200
// stations; the output is the same on every run)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* DAY = "14";
// The header's ":" must stand at or before this column for the station to take the line.
constexpr std::size_t LATEST_HEADER_END = 21;
// One line in this many comes from a station not heard for the longest time.
constexpr unsigned NEWCOMER_EVERY = 4;
// The others come from the stations heard most recently.
constexpr unsigned RECENT_STATIONS = 30;

// A fixed linear congruential sequence, the same on every platform.
class Sequence {
 public:
  unsigned next(unsigned range) {
    seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>((seed_ >> 33) % range);
  }

 private:
  std::uint64_t seed_ = 19960914;
};

std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

struct Station {
  std::string call;
  double lat;  // degrees north
  double lon;  // degrees west
  int course;
  int speed;
};

// Callsigns of 4 to 9 characters: prefix, digit, suffix and, for some, an SSID.
std::vector<Station> makeStations(unsigned count, Sequence& random) {
  static const char* const PREFIXES[] = {"K", "N", "W", "KA", "KB", "KC", "KD", "WA", "WB", "AA"};
  std::vector<Station> stations;
  for (unsigned i = 0; i < count; ++i) {
    std::string call = PREFIXES[i % 10] + std::to_string(1 + i / 10 % 9);
    for (unsigned n = i / 90 + 1, k = 0; k < 3 - (i % 3 == 0); ++k, n = n * 7 + i) {
      call += static_cast<char>('A' + (n + i * 3 + k * 11) % 26);
    }
    if (i % 4 != 0) call += "-" + std::to_string(1 + i % 15);
    stations.push_back({call, 38.2 + random.next(2000) / 1000.0, 74.5 + random.next(3000) / 1000.0,
                        1 + static_cast<int>(random.next(360)), static_cast<int>(random.next(70))});
  }
  return stations;
}

std::string degreesMinutes(double value, int degreeDigits, char hemisphere) {
  const long hundredths = std::lround(value * 6000);
  return format("%0*ld%02ld.%02ld%c", degreeDigits, hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100, hemisphere);
}
std::string position(const Station& s) {
  return degreesMinutes(s.lat, 2, 'N') + "/" + degreesMinutes(s.lon, 3, 'W');
}
std::string nmeaDegrees(double value, int degreeDigits) {
  const long tenThousandths = std::lround(value * 600000);
  return format("%0*ld%02ld.%04ld", degreeDigits, tenThousandths / 600000,
                tenThousandths / 10000 % 60, tenThousandths % 10000);
}
std::string withChecksum(const std::string& sentence) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < sentence.size(); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  return sentence + format("*%02X", sum);
}
std::string locator(const Station& s) {
  const double lon = 180 - s.lon;
  const double lat = s.lat + 90;
  return {static_cast<char>('A' + static_cast<int>(lon / 20)),
          static_cast<char>('A' + static_cast<int>(lat / 10)),
          static_cast<char>('0' + static_cast<int>(std::fmod(lon, 20) / 2)),
          static_cast<char>('0' + static_cast<int>(std::fmod(lat, 10))),
          static_cast<char>('a' + static_cast<int>(std::fmod(lon, 2) * 12)),
          static_cast<char>('a' + static_cast<int>(std::fmod(lat, 1) * 24))};
}

// A moving station goes a little way along its course between reports.
void move(Station& s, Sequence& random) {
  s.course = (s.course + static_cast<int>(random.next(41)) + 339) % 360 + 1;
  s.speed = static_cast<int>(random.next(70));
  const double step = s.speed / 60000.0;
  s.lat += step * std::cos(s.course * 3.14159265 / 180);
  s.lon -= step * std::sin(s.course * 3.14159265 / 180);
}

// The information field of one packet, and the destination and path before it.
std::string packet(Station& s, unsigned line, Sequence& random) {
  static const char* const PATHS[] = {"ZEKO,WIDE*", "ZEKO,RELAY*", "ZEKO", "BEACON", "ZEKO,WIDE"};
  static const char* const COMMENTS[] = {
      "Commuting on I-95", "Home",        "Mobile 146.52",  "RMC Fix US-50",
      "Digi on the hill",  "Net control", "Field day site", "Bay Bridge traffic"};
  static const char* const SYMBOLS = ">>>-#'~[=_o/";
  static const char* const OBJECTS[] = {"RACEBOAT ", "HAMFEST  ", "SHELTER  ",
                                        "FOX      ", "AID-1    ", "MARK-3   "};
  const unsigned seconds = 19 * 3600 + line / 10;
  const std::string time = format("%s%02u%02u", DAY, seconds / 3600 % 24, seconds / 60 % 60);
  const std::string utc =
      format("%02u%02u%02u", (seconds / 3600 + 4) % 24, seconds / 60 % 60, seconds % 60);
  const char* comment = COMMENTS[random.next(8)];
  const char symbol = SYMBOLS[random.next(12)];
  std::string path = PATHS[random.next(5)];
  std::string info;
  switch (random.next(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      move(s, random);
      info = "@" + time + "/" + position(s) + symbol + format("%03d/%03d/", s.course, s.speed) +
             comment;
      break;
    case 7:
    case 8:
      move(s, random);
      info =
          "z" + utc + "/" + position(s) + ">" + format("%03d/%03d/", s.course, s.speed) + comment;
      break;
    case 9:
    case 10:
      info = "!" + position(s) + symbol + comment;
      break;
    case 11:
      info = std::string(comment) + " !" + position(s) + "#";
      break;
    case 12:
    case 13:
    case 14:
      info = format(">%s, heard at %s", comment, time.c_str());
      break;
    case 15:
      path = random.next(2) ? "ID" : "BEACON";
      info = s.call + "/R RELAY/D " + comment;
      break;
    case 16:
    case 17:
      info = OBJECTS[random.next(6)] + std::string("*") + time + "/" + position(s) + symbol +
             format("%03d/%03d/", s.course, s.speed) + comment;
      break;
    case 18:
      info = "[" + locator(s) + "] " + comment;
      break;
    default:
      move(s, random);
      info = withChecksum("$GPGGA," + utc + "," + nmeaDegrees(s.lat, 2) + ",N," +
                          nmeaDegrees(s.lon, 3) + ",W,1,07,1.1,00030,M,-34.0,M,,");
      break;
  }
  std::string header = s.call + ">" + path + ":";
  if (header.size() > LATEST_HEADER_END) header = s.call + ">ZEKO:";
  return header + info;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned lines =
      argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  const unsigned count = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 200;
  if (lines == 0 || count == 0) {
    std::fprintf(stderr, "usage: zeko-capturegen [LINES [STATIONS]]\n");
    return 2;
  }
  Sequence random;
  std::vector<Station> stations = makeStations(count, random);
  // Newcomers go round the stations in order; a station comes back only after all the others.
  unsigned newest = 0;
  for (unsigned line = 0; line < lines; ++line) {
    unsigned pick;
    if (line % NEWCOMER_EVERY == 0) {
      newest = (newest + 1) % count;
      pick = newest;
    } else {
      const unsigned back = random.next(std::min(RECENT_STATIONS, count));
      pick = (newest + count - back) % count;
    }
    const std::string text = packet(stations[pick], line, random) + "\r\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return 0;
}
