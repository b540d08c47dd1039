// Simulated sensors for COM2:, for the demo and for trying the sensor readers without hardware.
#include "devices/sim_sensors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zeko {

namespace {

// Builds the bytes of three pretend serial devices and lets them arrive at the speed of a real
// line. Nothing runs in the background: bytesWaiting and read both call deliver, which compares
// the running time with the report schedule, asks the subclass for each report falling due and
// moves the bytes sent so far into the receive queue. The subclasses only compose text, from the
// report's scheduled time and, for some fields, the clock or a seeded random generator. The GPS
// takes its position from simulatedRoute, which depends on elapsed seconds alone.
constexpr double PI = 3.14159265358979323846;
constexpr double KNOTS = 40;
constexpr std::int64_t CATCH_UP_HUNDREDTHS = 300 * 100;  // about 46 miles an hour
// A loop of roads: Annapolis, US-50 west, I-97 north to Glen Burnie, MD-100 east to Pasadena,
// MD-2 south over the Severn and back into Annapolis. Degrees north and west.
constexpr std::array<std::array<double, 2>, 7> ROUTE = {{{38.9785, 76.4922},
                                                         {38.9850, 76.5600},
                                                         {39.0600, 76.6300},
                                                         {39.1600, 76.6250},
                                                         {39.1300, 76.5300},
                                                         {39.0300, 76.5000},
                                                         {38.9900, 76.4850}}};

// Nautical miles north and east from a to b (flat over the few miles of a leg).
std::array<double, 2> legMiles(const std::array<double, 2>& a, const std::array<double, 2>& b) {
  // A minute of latitude is one nautical mile, hence the 60. Longitude is stored as degrees west,
  // so the difference is negated to point east, and the cosine narrows it for the latitude. The
  // first leg gives about 0.39 north and -3.16 east.
  const double north = (b[0] - a[0]) * 60;
  const double east = -(b[1] - a[1]) * 60 * std::cos(a[0] * PI / 180);
  return {north, east};
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// "$" + body + "*" + the checksum (exclusive or of the body) + CR LF.
std::string sentence(const std::string& body) {
  // The sum leaves out the "$" and the "*", as NMEA 0183 requires. The cast keeps a byte above 127
  // from being sign-extended.
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum & 0xFF);
  return "$" + body + tail;
}

// DDMM.mmm,N or DDDMM.mmm,W from degrees.
std::string angleField(double degrees, int degreeDigits, char positive, char negative) {
  // The sign goes only into the letter. With two degree digits 38.9785 becomes "3858.710,N"; with
  // three, -76.4922 becomes "07629.532,W".
  const double magnitude = std::fabs(degrees);
  const int whole = static_cast<int>(magnitude);
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%06.3f,%c", degreeDigits, whole, (magnitude - whole) * 60,
                degrees >= 0 ? positive : negative);
  return text;
}

// The format must hold exactly one conversion, for a double; text past 31 characters is cut.
std::string fixed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

char hexDigit(int value) {
  return "0123456789ABCDEF"[value & 15];
}

std::string hex(int value, int digits) {
  std::string text;
  // Highest digit first; bits above the requested digits are dropped.
  for (int i = digits - 1; i >= 0; --i) text += hexDigit(value >> (4 * i));
  return text;
}

}  // namespace

PacedSensor::PacedSensor(Clock& clock, int bufferBytes, int bytesPerSecond,
                         std::int64_t everyHundredths)
    : time_(clock),
      capacity_(static_cast<std::size_t>(std::max(bufferBytes, 1))),
      bytesPerSecond_(bytesPerSecond),
      every_(everyHundredths) {}

int PacedSensor::bytesWaiting() {
  deliver();
  return static_cast<int>(received_.size());
}

std::string PacedSensor::read(int n) {
  deliver();
  return received_.take(static_cast<std::size_t>(std::max(n, 0)));
}

void PacedSensor::deliver() {
  const std::int64_t now = time_.now();
  // The device went on sending while nobody read (a prompt held the station): of a long
  // pause only the last minutes count, more than any receive buffer holds.
  if (sending_.empty() && now - nextReportAt_ > CATCH_UP_HUNDREDTHS)
    nextReportAt_ = now - CATCH_UP_HUNDREDTHS - (now - CATCH_UP_HUNDREDTHS) % every_;
  for (;;) {
    if (sending_.empty()) {
      if (now < nextReportAt_) return;
      sending_ = report(nextReportAt_);
      sendingSince_ = nextReportAt_;
      sentOfReport_ = 0;
      nextReportAt_ += every_;
    }
    // Bytes the line has carried since the report began, rounded down: at 480 a second, 10
    // hundredths give 48. The product comes before the division so that short intervals don't
    // round to nothing.
    const auto due = std::min<std::size_t>(
        sending_.size(), static_cast<std::size_t>((now - sendingSince_) * bytesPerSecond_ / 100));
    if (due > sentOfReport_) {
      const std::size_t room = capacity_ > received_.size() ? capacity_ - received_.size() : 0;
      received_.append(
          std::string_view(sending_).substr(sentOfReport_, std::min(room, due - sentOfReport_)));
      // Counts the bytes that found no room as sent too. With 48 due and room for 10, the first 10
      // are kept and the other 38 never arrive later.
      sentOfReport_ = due;
    }
    if (sentOfReport_ < sending_.size()) return;
    sending_.clear();
  }
}

RoutePoint simulatedRoute(double seconds) {
  double loopMiles = 0;
  for (std::size_t i = 0; i < ROUTE.size(); ++i) {
    const auto leg = legMiles(ROUTE[i], ROUTE[(i + 1) % ROUTE.size()]);
    loopMiles += std::hypot(leg[0], leg[1]);
  }
  // The remainder puts the car back at the start after each full loop, so the walk below ends for
  // any time from zero up.
  double miles = std::fmod(seconds / 3600 * KNOTS, loopMiles);
  for (std::size_t i = 0;; i = (i + 1) % ROUTE.size()) {
    const auto& from = ROUTE[i];
    const auto leg = legMiles(from, ROUTE[(i + 1) % ROUTE.size()]);
    const double length = std::hypot(leg[0], leg[1]);
    if (miles > length) {
      miles -= length;
      continue;
    }
    const double part = miles / length;
    const auto& to = ROUTE[(i + 1) % ROUTE.size()];
    // With east first and north second, atan2 gives degrees clockwise from north, -180 to 180. The
    // first leg's -83 becomes 277.
    double course = std::atan2(leg[1], leg[0]) * 180 / PI;
    if (course < 0) course += 360;
    return {from[0] + (to[0] - from[0]) * part, from[1] + (to[1] - from[1]) * part, course, KNOTS};
  }
}

// 4800 baud carries 480 bytes a second at ten bits a byte; a report is due every 100 hundredths.
SimulatedGps::SimulatedGps(Clock& clock, int bufferBytes, int zuluOffsetHours)
    : PacedSensor(clock, bufferBytes, 480, 100), clock_(clock), zuluOffsetHours_(zuluOffsetHours) {}

std::string SimulatedGps::report(std::int64_t atHundredths) {
  const RoutePoint at = simulatedRoute(static_cast<double>(atHundredths) / 100);
  const StampTime utc = shiftHours(stampTimeNow(clock_), -zuluOffsetHours_);
  const std::string time = twoDigits(utc.hour) + twoDigits(utc.minute) + twoDigits(utc.second);
  const std::string date = twoDigits(utc.day) + twoDigits(utc.month) + twoDigits(utc.year);
  // The route counts west as positive but angleField wants east positive, so the longitude is
  // negated.
  const std::string position =
      angleField(at.lat, 2, 'N', 'S') + "," + angleField(-at.lon, 3, 'E', 'W');
  const std::string speed = fixed("%05.1f", at.knots);
  const std::string course = fixed("%05.1f", at.course);
  return sentence("GPRMC," + time + ",A," + position + "," + speed + "," + course + "," + date +
                  ",,") +
         sentence("GPGGA," + time + "," + position + ",1,08,0.9,015.0,M,-33.9,M,,") +
         sentence("GPVTG," + course + ",T,,M," + speed + ",N," + fixed("%05.1f", at.knots * 1.852) +
                  ",K");
}

SimulatedWeather::SimulatedWeather(Clock& clock, int bufferBytes, std::uint32_t seed)
    : PacedSensor(clock, bufferBytes, 240, 300), random_(seed) {}

std::string SimulatedWeather::report(std::int64_t atHundredths) {
  const double minutes = static_cast<double>(atHundredths) / 6000;
  std::uniform_int_distribution<int> gust(0, 3);
  // A westerly veering slowly, a breeze with gusts, a mild day, a shower every few hours.
  const int direction = static_cast<int>(12 + 2 * std::sin(minutes / 37)) & 15;
  // The slow swing gives 4 to 12 and the gust adds 0 to 3, so the two hex digits always suffice.
  const int wind = static_cast<int>(8 + 4 * std::sin(minutes / 11)) + gust(random_);
  const int fahrenheit = static_cast<int>(58 + 6 * std::sin(minutes / 90));
  // Goes up by one every 20 minutes and returns to 0 after 800.
  const int rainTenths = static_cast<int>(minutes / 20) % 40;
  return "00" + std::string(1, hexDigit(direction)) + hex(wind, 2) + hex(fahrenheit + 56, 2) +
         "0000" + hex(rainTenths, 4) + "\r";
}

SimulatedDf::SimulatedDf(Clock& clock, int bufferBytes, std::uint32_t seed)
    : PacedSensor(clock, bufferBytes, 240, 10), random_(seed) {}

std::string SimulatedDf::report(std::int64_t atHundredths) {
  const double minutes = static_cast<double>(atHundredths) / 6000;
  const double bearing = 135 + 45 * std::sin(minutes / 5);
  // Sixteen steps of 22.5 degrees make the circle; a bearing of 135 is step 6.
  int step = static_cast<int>(std::lround(bearing / 22.5));
  std::uniform_int_distribution<int> chance(0, 9), off(-2, 2);
  if (chance(random_) < 2) step += off(random_);
  // The second remainder brings a negative step into range too: -1 becomes 15.
  step = (step % 16 + 16) % 16;
  // Both senses of antenna rotation turn up.
  const int code = chance(random_) < 5 ? 64 + step : 112 - step;
  // Step 6 goes out as 70 or 106, depending on the rotation drawn. Step 0 in the second form would
  // be 112, one past its range of 96 to 111, so it wraps to 96.
  return std::string(1, static_cast<char>(code == 112 ? 96 : code));
}

// Only the GPS uses the hour offset. The other two keep their default seed, so each opening
// repeats the same random sequence.
std::unique_ptr<SerialChannel> openSimulatedSensor(std::string_view kind, Clock& clock,
                                                   int bufferBytes, int zuluOffsetHours) {
  if (kind == "sim-gps") return std::make_unique<SimulatedGps>(clock, bufferBytes, zuluOffsetHours);
  if (kind == "sim-wx") return std::make_unique<SimulatedWeather>(clock, bufferBytes);
  if (kind == "sim-df") return std::make_unique<SimulatedDf>(clock, bufferBytes);
  return nullptr;
}

}  // namespace zeko
