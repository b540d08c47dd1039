// The committed demo capture: it reads without a problem, is what the generator writes, keeps
// its stations in the bundled maps' area at a realistic pace, and holds every kind of packet
// the station has a rule for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devices/demo_traffic.h"

namespace zeko {
namespace {

// Each line of the capture goes through the demo parser, and split cuts the result into source,
// destination and text. The tests then check the file against a fresh generator run, measure the
// loop, work out positions, and sort the lines into named kinds. Sorting goes by fixed character
// offsets, and positionAt serves both the position test and the sorting. The fixture fills heard
// in the order of traffic.lines, so one index ties a report to its time.
std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes as they are for the comparison with the generator. A file that
  // cannot be opened reads as empty text, which then fails the line count.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string CAPTURE_PATH = std::string(ZEKO_SOURCE_DIR) + "/data/demo/traffic.txt";

// One monitor line as the station reads it (without the digipeater list, which the TNC
// leaves out once the station has set it up), taken apart by the station's header rules.
struct Heard {
  std::string line, source, destination, info;
  bool goodHeader = false;
};

// The digipeaters are cut only when the comma comes before the colon, so commas in the text stay.
// "W3QZA>ZEKO,RELAY*:one" has them at 10 and 17; seven characters go, leaving "W3QZA>ZEKO:one".
Heard split(std::string line) {
  std::size_t source = line.find('>');
  std::size_t digis = line.find(',', source);
  if (source != std::string::npos && digis < line.find(':', source)) {
    line.erase(digis, line.find(':', source) - digis);
  }
  Heard h{line, "", "", "", false};
  std::size_t gt = line.find('>', 3);
  std::size_t colon = line.find(':', 6);
  // The source must be 3 to 9 characters long. A line that fails here keeps its text, but its
  // source, destination and info stay empty.
  if (gt == std::string::npos || gt < 3 || gt > 9 || colon == std::string::npos) return h;
  h.source = line.substr(0, gt);
  h.destination = line.substr(gt + 1, colon - gt - 1);
  h.info = line.substr(colon + 1);
  // The header with its colon may take 21 characters, and at least three must follow it. Readers
  // of info[0] rely on that.
  h.goodHeader = colon + 1 <= 21 && colon + 1 <= line.size() - 3 && line.size() <= 128;
  return h;
}

bool accepted(const std::string& destination) {
  for (const char* prefix : {"BE", "ZE", "MA", "ID", "CQ", "DF", "SK", "QS"}) {
    if (destination.starts_with(prefix)) return true;
  }
  return false;
}

// In "@141902/3917.40N/07636.72W-" the slashes fall at 7 and 16 and the symbol at 26, hence more
// than 26 characters.
bool timeStamped(const std::string& info) {
  return info.size() > 26 && (info[0] == '@' || info[0] == 'z' || info[0] == '*') &&
         info[7] == '/' && info[16] == '/';
}
// A nine-character name, padded with blanks, comes before the star, so the time starts at 10 and
// the latitude at 17.
bool object(const std::string& info) {
  return info.size() > 36 && info[9] == '*';
}
// Where the latitude starts in a report, or npos.
std::size_t positionAt(const std::string& info) {
  if (object(info)) return 17;
  if (timeStamped(info)) return 8;
  // Only the first exclamation mark is tried. In "!3924.06N/07636.12W#" the point is 5 and the
  // slash 9 characters after it, and the latitude starts right behind it.
  std::size_t bang = info.find('!');
  if (bang != std::string::npos && info.size() > bang + 18 && info[bang + 5] == '.' &&
      info[bang + 9] == '/') {
    return bang + 1;
  }
  return std::string::npos;
}

class DemoCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    ParsedTraffic parsed = parseDemoTraffic(readFile(CAPTURE_PATH));
    // These failures do not stop the test, so one run names every line the parser refused.
    for (const TrafficProblem& p : parsed.problems) {
      ADD_FAILURE() << "line " << p.lineNumber << ": " << p.reason;
    }
    traffic = parsed.traffic;
    for (const TrafficLine& line : traffic.lines) heard.push_back(split(line.text));
  }
  DemoTraffic traffic;
  std::vector<Heard> heard;
};

TEST_F(DemoCapture, IsTheGeneratorsOutput) {
  // The shell starts the generator, so one that cannot run still gives a stream, but an empty one,
  // and the comparison below fails.
  std::unique_ptr<FILE, int (*)(FILE*)> generator(popen(ZEKO_TRAFFICGEN, "r"), pclose);
  ASSERT_NE(generator, nullptr);
  std::string written;
  char block[4096];
  for (std::size_t n; (n = fread(block, 1, sizeof block, generator.get())) > 0;) {
    written.append(block, n);
  }
  EXPECT_EQ(written, readFile(CAPTURE_PATH)) << "rerun zeko-trafficgen > data/demo/traffic.txt";
}

TEST_F(DemoCapture, PacesALoopOfTenToTwentyMinutes) {
  ASSERT_GE(traffic.lines.size(), 150u);
  EXPECT_GE(traffic.loopHundredths, 600 * 100);
  EXPECT_LE(traffic.loopHundredths, 1200 * 100);
  // The mean gap in seconds: 300 lines in a 900-second loop give 3. The lower limit of 1.5 allows
  // at most 400 lines in ten minutes.
  double meanGap = traffic.loopHundredths / 100.0 / traffic.lines.size();
  EXPECT_GE(meanGap, 1.5);
  EXPECT_LE(meanGap, 8.0);
}

TEST_F(DemoCapture, StationsStayInTheMapAreaAndMoveAtARealisticPace) {
  std::set<std::string> stations;
  std::map<std::string, std::vector<double>> mobileTimes;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const Heard& h = heard[i];
    if (!h.goodHeader) continue;
    stations.insert(h.source);
    std::size_t at = positionAt(h.info);
    if (at == std::string::npos) continue;
    // Two digits of degrees, then five characters of minutes: "3917.40" is 39 + 17.40 / 60 =
    // 39.29. The longitude has three digits of degrees, and its hemisphere letter is not read.
    double lat =
        std::atof(h.info.substr(at, 2).c_str()) + std::atof(h.info.substr(at + 2, 5).c_str()) / 60;
    double lon = std::atof(h.info.substr(at + 9, 3).c_str()) +
                 std::atof(h.info.substr(at + 12, 5).c_str()) / 60;
    EXPECT_TRUE(lat >= 38 && lat <= 41 && lon >= 74 && lon <= 78) << h.line;
    char symbol = h.info[at + 18];
    // After the symbol come course and speed, as in ">068/060": the slash is 22 characters past
    // the latitude's start and the speed begins at 23.
    bool moving = h.info.size() > at + 25 && h.info[at + 22] == '/' &&
                  std::atoi(h.info.substr(at + 23, 3).c_str()) > 0;
    // An object's source is the station that sent it, not the thing that moves. Weather and
    // direction-finding symbols are left out whatever their speed field says.
    if (moving && !object(h.info) && symbol != '_' && symbol != '\\') {
      mobileTimes[h.source].push_back(traffic.lines[i].atHundredths / 100.0);
    }
  }
  EXPECT_GE(stations.size(), 40u);
  EXPECT_GE(mobileTimes.size(), 8u);
  for (const auto& [call, times] : mobileTimes) {
    ASSERT_GE(times.size(), 5u) << call;
    // Five reports 60 seconds apart span 240 seconds over four gaps, so the mean is 60. The count
    // checked above keeps the divisor above zero.
    double mean = (times.back() - times.front()) / (times.size() - 1);
    EXPECT_TRUE(mean >= 30 && mean <= 120) << call << " reports every " << mean << " s";
  }
}

TEST_F(DemoCapture, HoldsEveryKindOfPacket) {
  std::map<std::string, int> kinds;
  // Counts texts per source that match no other kind. A repeat is noted on the second hearing
  // only, so a third copy adds nothing.
  std::map<std::string, int> statusTexts;
  for (const Heard& h : heard) {
    const std::string& info = h.info;
    if (h.line.size() > 128) ++kinds["longer than 128 characters"];
    if (!h.goodHeader) {
      // An over-long line also has a bad header; this check keeps it from counting as both.
      if (h.line.size() <= 128) ++kinds["bad header"];
      continue;
    }
    if (!accepted(h.destination)) {
      ++kinds["destination not taken"];
      continue;
    }
    bool position = positionAt(info) != std::string::npos;
    // The order of these branches matters: "$GPRMC," also has a comma at 6, so the sentence names
    // must be tried before the bare GPS fix.
    if (info.size() > 9 && info[9] == ':') {
      ++kinds[info.starts_with("N0ZEK    :") ? "message to the demo station"
                                             : "message between others"];
    } else if (object(info)) {
      ++kinds["object"];
    } else if (info.starts_with("$GPRMC,") || info.starts_with("$GPGGA,")) {
      ++kinds["NMEA sentence"];
    } else if (info.size() > 30 && info[6] == ',' && info.find(",N,") != std::string::npos) {
      ++kinds["GPS fix without its sentence name"];
    } else if (info[0] == '[' && info.size() > 8 && info[7] == ']') {
      ++kinds["6-character grid square"];
    } else if (info[0] == '[' && info.size() > 6 && info[5] == ']') {
      ++kinds["4-character grid square"];
    } else if (position) {
      std::size_t at = positionAt(info);
      char symbol = info[at + 18];
      // A weather or direction-finding report counts twice, once for its symbol and once below for
      // its form.
      if (symbol == '_') ++kinds["weather report"];
      if (symbol == '\\') ++kinds["direction-finding report"];
      ++kinds[info[0] == '@'   ? "local time-stamped report"
              : info[0] == 'z' ? "zulu time-stamped report"
              : info[0] == '!' ? "fixed position"
                               : "fixed position after text"];
    } else if (info.starts_with("?ZEKO?")) {
      ++kinds["net query"];
    } else if (info.starts_with("?WX?")) {
      ++kinds["weather query"];
    } else if (info.starts_with("Ping! ")) {
      ++kinds["ping"];
    } else if (h.destination.starts_with("ID")) {
      ++kinds["identification"];
    } else if (++statusTexts[h.source + ":" + info] == 2) {
      ++kinds["repeated status text"];
    }
  }
  for (const char* kind : {"longer than 128 characters",
                           "bad header",
                           "destination not taken",
                           "message to the demo station",
                           "message between others",
                           "object",
                           "NMEA sentence",
                           "GPS fix without its sentence name",
                           "6-character grid square",
                           "4-character grid square",
                           "weather report",
                           "direction-finding report",
                           "local time-stamped report",
                           "zulu time-stamped report",
                           "fixed position",
                           "fixed position after text",
                           "net query",
                           "weather query",
                           "ping",
                           "identification",
                           "repeated status text"}) {
    // Looking up a kind that was not counted yields zero, so it fails by name. The names must
    // match those used above letter for letter.
    EXPECT_GT(kinds[kind], 0) << "no " << kind;
  }
  EXPECT_GT(statusTexts.size(), 20u);
}

}  // namespace
}  // namespace zeko
