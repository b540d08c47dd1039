// The simulated sensors: the GPS's sentences, pace and route, the weather station's lines and
// the Doppler unit's readings, each read back by the station's own decoders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "devices/sim_sensors.h"
#include "headless/simulated_clock.h"
#include "sensors/direction_finder.h"
#include "sensors/weather.h"

namespace zeko {
namespace {

// Opens each simulated sensor by name, lets simulated time pass and checks the text that has piled
// up on its channel. The sensors' output depends on the clock, which starts at noon on a fixed
// date, so the amounts and times expected are exact or tightly bounded. The weather and Doppler
// output goes through the station's own decoders, while the GPS sentences are checked by prefix
// and checksum, and the route is sampled directly without a channel.
class SimSensorsTest : public ::testing::Test {
 protected:
  SimSensorsTest() { clock.set({1996, 9, 14}, 12 * 3600 * 100); }
  // The cast drops any fraction of a hundredth, including rounding error: 0.29 would give 28, not
  // 29.
  void pass(double seconds) { clock.advance(static_cast<std::int64_t>(seconds * 100)); }
  std::string readAll(SerialChannel& channel) { return channel.read(channel.bytesWaiting()); }

  SimulatedClock clock;
};

// The checksum is the exclusive or of the bytes between the dollar sign and the star, written
// after it as two hex digits: "$AB*03" holds, as 0x41 ^ 0x42 is 0x03. The sentence must not be
// empty.
bool checksumHolds(const std::string& sentence) {
  const auto star = sentence.find('*');
  if (sentence.front() != '$' || star == std::string::npos) return false;
  unsigned sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  return std::stoul(sentence.substr(star + 1, 2), nullptr, 16) == sum;
}

TEST_F(SimSensorsTest, TheGpsSendsRmcGgaAndVtgOnceASecondAtFourThousandEightHundredBaud) {
  // The -5 is the local clock's offset from UTC in hours, so noon here appears as 170000 in the
  // sentences.
  auto gps = openSimulatedSensor("sim-gps", clock, 1024, -5);
  pass(0.1);
  // At ten bits a character 4800 baud is 480 bytes a second, so about 48 in this tenth. They are
  // counted but not read, so the next read still begins with the first sentence.
  const int early = gps->bytesWaiting();
  EXPECT_GE(early, 40);
  EXPECT_LE(early, 60) << "480 bytes a second";
  pass(0.9);
  const std::string second = readAll(*gps);
  std::size_t at = 0;
  for (const char* type : {"$GPRMC,170000,A,", "$GPGGA,170000,", "$GPVTG,"}) {
    const auto end = second.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << second;
    const std::string sentence = second.substr(at, end - at);
    EXPECT_EQ(sentence.rfind(type, 0), 0u) << sentence;
    EXPECT_TRUE(checksumHolds(sentence)) << sentence;
    at = end + 2;
  }
  pass(0.99);
  EXPECT_EQ(readAll(*gps).rfind("$GPRMC,170001,", 0), 0u);
  // Unread, the sentences fill the receive buffer and the rest is lost.
  pass(30);
  EXPECT_EQ(gps->bytesWaiting(), 1024);
}

TEST(SimulatedRoute, DrivesTheDemoAreaAtRoadSpeedWithoutJumps) {
  RoutePoint last = simulatedRoute(0);
  for (int second = 1; second < 4 * 3600; second += 7) {
    const RoutePoint at = simulatedRoute(second);
    EXPECT_GT(at.lat, 38.9);
    EXPECT_LT(at.lat, 39.2);
    EXPECT_GT(at.lon, 76.4);
    EXPECT_LT(at.lon, 76.7);
    EXPECT_GE(at.course, 0);
    EXPECT_LT(at.course, 360);
    const double miles =
        std::hypot(at.lat - last.lat, (at.lon - last.lon) * std::cos(at.lat * 3.14159 / 180)) * 60;
    // At 40 an hour, seven seconds allow about 0.078, plus one percent for rounding. Corners only
    // make the straight distance shorter.
    EXPECT_LE(miles, 40.0 / 3600 * 7 * 1.01) << second;
    last = at;
  }
}

TEST_F(SimSensorsTest, TheWeatherStationSendsAFifteenCharacterLineEveryFewSeconds) {
  auto wx = openSimulatedSensor("sim-wx", clock, 1024);
  pass(30);
  const std::string lines = readAll(*wx);
  // Ten lines in 30 seconds is one every three, each 15 characters and a carriage return.
  EXPECT_EQ(lines.size(), 10u * 16) << lines;
  for (std::size_t at = 0; at + 16 <= lines.size(); at += 16) {
    EXPECT_EQ(lines[at + 15], '\r');
    const std::string report = weatherReport(lines.substr(at, 15), true);
    const double temperature = std::stod(report.substr(10, 3));
    EXPECT_GT(temperature, 40) << report;
    EXPECT_LT(temperature, 70) << report;
  }
}

TEST_F(SimSensorsTest, TheDopplerUnitSendsTenReadingsASecondAroundItsBearing) {
  auto df = openSimulatedSensor("sim-df", clock, 1024);
  pass(10);
  const std::string readings = readAll(*df);
  // Each reading is one byte, so ten seconds give 100.
  EXPECT_EQ(readings.size(), 100u);
  const std::string result = dopplerBearing(readings, 10);
  // At the start the transmitter bears 135.
  EXPECT_NEAR(std::stoi(result.substr(0, 3)), 135, 12) << result;
  EXPECT_EQ(result.substr(4, 2), "80");
  EXPECT_GE(result[6], '5') << "most readings agree";
  // A name that is not a sensor's gives a null pointer, not an exception.
  EXPECT_EQ(openSimulatedSensor("sim-tnc", clock, 1024), nullptr);
}

}  // namespace
}  // namespace zeko
