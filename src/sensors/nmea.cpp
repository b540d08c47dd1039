// NMEA sentences: from the GPS on the sensor port, from the TNC in SPM mode, and carried in
// other stations' "$" packets. Fields are found by counting commas and cut at fixed widths;
// checksums and empty fields are not examined, so an empty field yields its commas as text.
#include "sensors/nmea.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/utilities.h"
#include "core/text.h"
#include "sensors/sentence_check.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr const char* TIME_ERROR = "*******";
constexpr const char* POSITION_ERROR = "/0000.00N/00000.00W";
// The field scanner gives up on a cursor outside the first 99 characters.
constexpr int FIELD_LIMIT = 100;
constexpr double FIX_PAUSE_SECONDS = 0.2;
// A VTG sentence completes only a fix this recent.
constexpr double VTG_WINDOW_SECONDS = 3;
constexpr double BURST_SECONDS = 3;
constexpr int BURST_MIN_BYTES = 40;
// Old sentences are drained in pieces so that the burst starts on recent data.
constexpr int DRAIN_ABOVE_BYTES = 500;
constexpr int DRAIN_PIECE_BYTES = 250;

std::string_view field(State& s, int width) {
  return midView(s.sensors.sentence, s.sensors.fieldPos, width);
}

// The place of the first comma at or after `from`, or npos. The fields are a few characters
// long: eight are looked at at once, inline, where the sentence holds them.
std::size_t commaFrom(std::string_view text, std::size_t from) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t COMMAS = ONES * ',';
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      // A comma's byte becomes zero; the lowest byte flagged is the first zero.
      const std::uint64_t x = word ^ COMMAS;
      const std::uint64_t zeros = (x - ONES) & ~x & (ONES << 7);
      if (zeros != 0) return i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] == ',') return i;
  return std::string_view::npos;
}

// Moves the cursor past the next comma at or after it.
void nextField(State& s) {
  SensorState& n = s.sensors;
  if (n.fieldPos > 0 && n.fieldPos < FIELD_LIMIT) {
    const std::size_t comma = commaFrom(n.sentence, static_cast<std::size_t>(n.fieldPos - 1));
    if (comma != std::string_view::npos) {
      n.fieldPos = static_cast<int>(comma) + 2;
    } else {
      n.parseError = true;
    }
    return;
  }
  n.parseError = true;
  printAt(s, 1, 60, " Can't find comma    ");
  n.fieldPos = 1;
}

// The hours of a time field read as a number: two digits, as a fix carries them, straight away.
double hoursOf(std::string_view hh) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (hh.size() == 2 && digit(hh[0]) && digit(hh[1])) return (hh[0] - '0') * 10 + (hh[1] - '0');
  return readNumber(hh);
}

// "z", the UTC day of month and hhmm of the sentence's time field.
using TimeText = ShortText<7>;
TimeText timeText(State& s) {
  nextField(s);
  const std::string_view today = std::string_view(s.frame.dayTimeStamp).substr(0, 2);
  ShortText<2> day(today);
  // West of Greenwich the UTC date is a day ahead of the PC's in the evening.
  if (!isOn(s.settings.clockIsZulu) && hoursOf(field(s, 2)) + s.map.zuluOffsetHours < 0) {
    const int next = static_cast<int>(readNumber(today)) + 1;
    day = right("0" + std::to_string(next == 32 ? 1 : next), 2);
  }
  if (s.sensors.parseError) return TIME_ERROR;
  return TimeText("z").append(day).append(field(s, 4));
}

// "/" DDMM.mm N "/" DDDMM.mm W: the further digits are cut, not rounded.
using PositionText = ShortText<19>;
PositionText latLonText(State& s) {
  PositionText text("/");
  nextField(s);
  text.append(field(s, 7));
  nextField(s);
  text.append(field(s, 1)).append("/");
  nextField(s);
  text.append(field(s, 8));
  nextField(s);
  text.append(field(s, 1));
  return s.sensors.parseError ? PositionText(POSITION_ERROR) : text;
}

// Course "/" speed, or the marker of a sentence that lacked them.
using CourseSpeedText = ShortText<7>;
CourseSpeedText courseSpeedText(State& s, std::string_view course, std::string_view speed,
                                std::string_view error) {
  if (s.sensors.parseError) return CourseSpeedText(error);
  return CourseSpeedText(course).append("/").append(speed);
}

// The symbol the station gets from the last digit of its callsign, or the one it chose with a
// beacon text beginning "{x}". Only an aircraft ("'") keeps its altitude.
char fixSymbol(State& s, std::string_view srcKey) {
  const Tables& t = s.tables;
  const std::string_view call9 = srcKey.substr(0, 9);
  const std::size_t last = call9.find_last_not_of(' ');
  char symbol = 'o';
  switch (last == std::string_view::npos ? ' ' : call9[last]) {
    case '7':
      symbol = '\'';
      break;
    case '8':
      symbol = '~';
      break;
    case '9':
      symbol = '>';
      break;
    default:
      break;
  }
  // The own station's fixes read its own beacon text; another station's the entry its packet
  // selected.
  const bool own = t.PositList[0].hasCallsign(call9);
  const int entry = own ? 0 : t.latestIndex;
  if ((!own && entry <= 0) || entry > t.latestCount) return symbol;
  const std::string_view text = t.LatestList[entry].view();
  if (text[17] == '{' && text[19] == '}') symbol = text[18];
  return symbol;
}

// The entry of `srcKey` in PositList, made when it is missing; it becomes positIndex.
void findOrAddPosit(State& s, std::string_view srcKey) {
  s.tables.positIndex = findPosit(s.tables, srcKey);
  if (s.tables.positIndex == -1) addPosit(s, srcKey);
}

// A fix's record: the key, the receive time and the report. `altitude` is the GGA altitude
// field, empty when there is none; only an aircraft's record keeps it, as "'" altitude
// " Altitude" before the comment.
StationRecord fixRecord(State& s, std::string_view srcKey, std::string_view time,
                        std::string_view position, char symbol, std::string_view courseSpeed,
                        std::string_view altitude, std::string_view comment) {
  const bool kept = symbol == '\'' && !altitude.empty();
  StationRecord record;
  record.assign({srcKey, s.frame.dayTimeStamp, " ", time, position, std::string_view(&symbol, 1),
                 courseSpeed, kept ? "'" : "", kept ? altitude : "", kept ? " Altitude" : "",
                 comment});
  return record;
}

// The fix held back for a VTG sentence.
void holdPendingFix(State& s, std::string_view srcKey, std::string_view time,
                    std::string_view position, std::string_view courseSpeed,
                    std::string_view altitude, std::string_view comment) {
  findOrAddPosit(s, srcKey);
  const char symbol = fixSymbol(s, srcKey);
  s.sensors.nmeaOwnRecord.assign(
      fixRecord(s, srcKey, time, position, symbol, courseSpeed, altitude, comment).view());
  s.sensors.nmeaFixPendingSince = s.timer();
  s.sensors.nmeaOwnIndex = s.tables.positIndex;
}

bool fixPending(const State& s) {
  return s.sensors.nmeaFixPendingSince != 0;
}

void decodeGga(State& s, std::string_view srcKey) {
  SensorState& n = s.sensors;
  const TimeText time = timeText(s);
  const PositionText position = latLonText(s);
  if (n.parseError) return;
  std::string_view comment = "/Last gps fix";
  // The fix-quality field follows the E/W field.
  if (midView(n.sentence, n.fieldPos + 2, 1) == "1") comment = "/GGA FIX";
  // Over quality and satellite count to the dilution field.
  n.fieldPos += 7;
  std::string_view altitude;
  if (n.fieldPos <= static_cast<int>(n.sentence.size())) {
    nextField(s);
    const int start = n.fieldPos;
    nextField(s);
    altitude = n.fieldPos > start ? midView(n.sentence, start, n.fieldPos - start - 1)
                                  : midView(n.sentence, start);
  } else {
    // The short GGA report of some TNCs ends after the position.
    comment = "/PACCOMM GGA report";
  }
  holdPendingFix(s, srcKey, time, position, "GGA/NUL", altitude, comment);
}

void decodeGll(State& s, std::string_view srcKey) {
  SensorState& n = s.sensors;
  std::string_view comment = "/Last NMEA fix";
  const PositionText position = latLonText(s);
  if (n.parseError) return;
  if (midView(n.sentence, n.sentenceBase + 2, 2) == "LC") {
    comment = "/Last LORAN fix";
    s.intake.statusTag = "LOR:";
  }
  holdPendingFix(s, srcKey, s.frame.entryTimeStamp, position, "GLL/NUL", "", comment);
}

StationFix decodeRmc(State& s, std::string_view srcKey) {
  const TimeText time = timeText(s);
  nextField(s);  // the status field
  const PositionText position = latLonText(s);
  nextField(s);
  const std::string_view speed = field(s, 3);
  nextField(s);
  const std::string_view course = field(s, 3);
  const CourseSpeedText courseSpeed = courseSpeedText(s, course, speed, "BAD/DAT");
  findOrAddPosit(s, srcKey);
  const char symbol = fixSymbol(s, srcKey);
  const StationRecord record =
      fixRecord(s, srcKey, time, position, symbol, courseSpeed, "", "/RMC Fix");
  s.sensors.nmeaFixPendingSince = 0;
  return StationFix{s.tables.positIndex, record};
}

void startSentence(State& s, std::string_view sentence, int sentenceBase) {
  SensorState& n = s.sensors;
  n.sentence.assign(sentence);
  n.sentenceBase = sentenceBase;
  n.fieldPos = sentenceBase + 7;
  n.parseError = false;
}

std::optional<StationFix> completePendingFix(State& s, std::string_view srcKey) {
  SensorState& n = s.sensors;
  const int index = findPosit(s.tables, srcKey);
  if (index == -1 || !fixPending(s) ||
      std::fabs(s.timer() - s.sensors.nmeaFixPendingSince) > VTG_WINDOW_SECONDS ||
      index != n.nmeaOwnIndex)
    return std::nullopt;
  nextField(s);
  const std::string_view course = field(s, 3);
  for (int i = 0; i < 4; ++i) nextField(s);
  const CourseSpeedText courseSpeed = courseSpeedText(s, course, field(s, 3), "VTG/ERR");
  StationRecord record(n.nmeaOwnRecord);
  record.setFromCourse(courseSpeed);
  n.nmeaOwnRecord.assign(record.view());
  return pendingFix(s);
}

// The type of the sentence after `sentenceBase`: it stands after the two-letter talker,
// whichever receiver sent it ("$GNRMC").
std::string_view sentenceType(std::string_view sentence, int sentenceBase) {
  return midView(sentence, sentenceBase + 4, 3);
}

}  // namespace

bool startsNewFix(std::string_view sentence, int sentenceBase) {
  const std::string_view type = sentenceType(sentence, sentenceBase);
  return type == "GGA" || type == "GLL";
}

std::optional<StationFix> pendingFix(const State& s) {
  if (!fixPending(s)) return std::nullopt;
  return StationFix{s.sensors.nmeaOwnIndex, StationRecord(s.sensors.nmeaOwnRecord)};
}

std::optional<StationFix> decodeSentence(State& s, std::string_view sentence, int sentenceBase,
                                         std::string_view srcKey) {
  if (!sentenceUsable(sentence, sentenceBase)) return std::nullopt;
  SensorState& n = s.sensors;
  startSentence(s, sentence, sentenceBase);
  const std::string_view type = sentenceType(sentence, sentenceBase);
  std::optional<StationFix> fix;
  if (type == "GGA") {
    decodeGga(s, srcKey);
    n.gotFix = true;
    delaySeconds(s, FIX_PAUSE_SECONDS);
  } else if (type == "GLL") {
    decodeGll(s, srcKey);
    n.gotFix = true;
    delaySeconds(s, FIX_PAUSE_SECONDS);
  } else if (type == "RMC") {
    fix = decodeRmc(s, srcKey);
    n.gotFix = true;
    n.gotRmc = true;
  } else if (type == "VTG") {
    fix = completePendingFix(s, srcKey);
    // A fix followed by its course and speed ends the burst.
    if (n.gotFix) n.gotRmc = true;
  }
  return fix;
}

std::optional<StationFix> decodeVtg(State& s, std::string_view sentence, int sentenceBase,
                                    std::string_view srcKey) {
  if (!sentenceUsable(sentence, sentenceBase)) return std::nullopt;
  startSentence(s, sentence, sentenceBase);
  return completePendingFix(s, srcKey);
}

double startGpsBurst(State& s) {
  SensorState& n = s.sensors;
  SerialChannel& port = *s.channels.sensor;
  printAt(s, 1, 60, " Getting NMEA fix... ");
  s.platform.screen.box(404, 0, 639, s.geometry.rowHeight, 10);
  while (port.bytesWaiting() > DRAIN_ABOVE_BYTES) port.read(DRAIN_PIECE_BYTES);
  n.gotFix = false;
  n.gotRmc = false;
  return s.timer();
}

bool gpsBurstGoesOn(State& s, double start) {
  return !s.sensors.gotRmc && std::fabs(s.timer() - start) <= BURST_SECONDS &&
         s.channels.sensor->bytesWaiting() >= BURST_MIN_BYTES;
}

bool endGpsBurst(State& s) {
  if (!s.sensors.gotFix) return false;
  s.tables.ownPositionUnset = OFF;
  s.sensors.lastGpsRead = s.timer();
  return true;
}

}  // namespace zeko
