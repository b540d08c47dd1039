// Reading the demo capture, the clock that runs across midnight, the report-time rewriting and
// the looped replay.
#include "devices/demo_traffic.h"

#include <optional>
#include <utility>

namespace zeko {

namespace {

// A day holds 8,640,000 hundredths, the amount RunningTime::now adds back when the clock's reading
// falls at midnight.
constexpr std::int64_t DAY_HUNDREDTHS = 24LL * 60 * 60 * 100;
// A capture without a loop line pauses this long after its last packet before starting again.
constexpr std::int64_t DEFAULT_LOOP_TAIL = 500;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Empty text counts as not digits, so an absent whole-seconds part in readTrafficSeconds is
// refused without a separate test.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return !text.empty();
}

// Gives 7 as "07" and keeps only the last two digits of a larger value, so a rewritten field
// always keeps its width.
std::string twoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The position of the first character of comma-separated field `n` (0 is the sentence name)
// of the sentence starting at `start`, or npos.
std::size_t nmeaField(const std::string& line, std::size_t start, int n) {
  std::size_t at = start;
  for (int i = 0; i < n; ++i) {
    at = line.find(',', at);
    if (at == std::string::npos) return at;
    ++at;
  }
  return at;
}

// Overwrites the digits at `at` with as many new ones, when digits are there.
void setDigits(std::string& line, std::size_t at, const std::string& digits) {
  // The npos test comes first because adding to npos would wrap round and pass the length test.
  // Since the replacement has the same length, offsets already worked out in the line stay valid.
  if (at == std::string::npos || line.size() < at + digits.size()) return;
  if (!allDigits(std::string_view(line).substr(at, digits.size()))) return;
  line.replace(at, digits.size(), digits);
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A sentence ending in "*" and two hexadecimal digits gets the checksum of its new text: the
// exclusive or of every character between "$" and "*".
void remakeChecksum(std::string& line, std::size_t dollar) {
  std::size_t star = line.rfind('*');
  // A star before the sentence belongs to the packet header, such as the mark after a digipeater
  // ("RELAY*"), and is no checksum. Anything after the two digits also leaves the line as it is.
  if (star == std::string::npos || star < dollar || star + 3 != line.size()) return;
  if (hexValue(line[star + 1]) < 0 || hexValue(line[star + 2]) < 0) return;
  unsigned sum = 0;
  // The new time and date must already be in place, because the sum is taken over the text as it
  // now stands. A sum of 0x4A is written as "4" and "A".
  for (std::size_t i = dollar + 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
  const char* hex = "0123456789ABCDEF";
  line[star + 1] = hex[(sum >> 4) & 15];
  line[star + 2] = hex[sum & 15];
}

}  // namespace

std::optional<std::int64_t> readTrafficSeconds(std::string_view text) {
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Nine digits at most keep the sum far inside 64 bits. A whole part is required, so ".5" is
  // refused.
  if (!allDigits(whole) || whole.size() > 9) return std::nullopt;
  // A point must be followed by one or two digits: "12." and "12.345" are both refused.
  if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2)) {
    return std::nullopt;
  }
  if (!fraction.empty() && !allDigits(fraction)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  std::int64_t hundredths = 0;
  if (!fraction.empty()) {
    // A single decimal is tenths: "12.5" gives 5 * 10 = 50, then 12 * 100 + 50 = 1250.
    hundredths = (fraction[0] - '0') * 10 + (fraction.size() > 1 ? fraction[1] - '0' : 0);
  }
  return value * 100 + hundredths;
}

// The caller passes the same `line` object to each call, since its number carries the count on
// from one to the next. `first` and `rest` are views into the caller's text and last only as long
// as it does.
bool nextTrafficLine(std::string_view& text, TrafficTextLine& line) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view whole = text.substr(0, end);
    line.ended = end != std::string_view::npos;
    text.remove_prefix(line.ended ? end + 1 : text.size());
    // Counted before the skip below, so blank lines and comments advance the number and it matches
    // what an editor shows.
    ++line.number;
    if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
    if (whole.empty() || whole[0] == '#') continue;
    const std::size_t tab = whole.find('\t');
    line.tabbed = tab != std::string_view::npos;
    line.first = whole.substr(0, tab);
    line.rest = line.tabbed ? whole.substr(tab + 1) : std::string_view{};
    return true;
  }
  return false;
}

ParsedTraffic parseDemoTraffic(std::string_view text) {
  ParsedTraffic parsed;
  std::optional<std::int64_t> loop;
  std::int64_t lastTime = 0;
  // Runs parallel to the accepted lines, so that one dropped after the whole text is read can
  // still be reported by its line number.
  std::vector<int> entryLines;
  TrafficTextLine entry;
  while (nextTrafficLine(text, entry)) {
    const int lineNumber = entry.number;
    auto problem = [&](std::string reason) {
      parsed.problems.push_back({lineNumber, std::move(reason)});
    };
    if (!entry.tabbed) {
      problem("no tab after the time");
      continue;
    }
    std::string_view first = entry.first;
    std::string_view rest = entry.rest;
    if (first == "loop") {
      std::optional<std::int64_t> length = readTrafficSeconds(rest);
      if (loop) {
        problem("a second loop line");
      } else if (!length || *length <= 0) {
        problem("loop length is not a positive number of seconds");
      } else {
        loop = length;
      }
      continue;
    }
    if (first == "answers") {
      // The callsign is put at the front of a monitor line by DemoCorrespondents, where these
      // characters separate the parts; one inside it would shift where the header and the text are
      // found.
      if (rest.empty() || rest.find_first_of(" >:,") != std::string_view::npos) {
        problem("not a callsign");
      } else {
        parsed.traffic.correspondents.emplace_back(rest);
      }
      continue;
    }
    std::optional<std::int64_t> at = readTrafficSeconds(first);
    if (!at) {
      problem("time is not a number of seconds");
    } else if (*at < lastTime) {
      problem("time goes backwards");
    } else if (rest.empty()) {
      problem("empty monitor line");
    } else if (rest.find('\r') != std::string_view::npos) {
      // The TNC ends a monitor line with its carriage return: one inside would be two lines.
      problem("a carriage return inside the monitor line");
    } else {
      lastTime = *at;
      parsed.traffic.lines.push_back({*at, std::string(rest)});
      entryLines.push_back(lineNumber);
    }
  }
  if (!loop) {
    // With the last packet at 12.5 seconds the pass is 1250 + 500 = 1750 hundredths long.
    parsed.traffic.loopHundredths = lastTime + DEFAULT_LOOP_TAIL;
    return parsed;
  }
  parsed.traffic.loopHundredths = *loop;
  std::vector<TrafficLine>& lines = parsed.traffic.lines;
  // Checked only now because the loop line may stand anywhere in the text. Times never decrease,
  // so everything from the first line at or past the end is cut off together, and these problems
  // are listed after all the others.
  std::size_t inLoop = 0;
  while (inLoop < lines.size() && lines[inLoop].atHundredths < *loop) ++inLoop;
  for (std::size_t i = inLoop; i < lines.size(); ++i) {
    parsed.problems.push_back({entryLines[i], "at or after the end of the loop"});
  }
  lines.resize(inLoop);
  return parsed;
}

RunningTime::RunningTime(Clock& clock) : clock_(clock), lastReading_(clock.hundredths()) {}

std::int64_t RunningTime::now() {
  std::int64_t reading = clock_.hundredths();
  std::int64_t step = reading - lastReading_;
  // From 8,639,900 to 100 the step is -8,639,800, which becomes 200, two seconds across midnight.
  // A gap of a whole day or more cannot be told from a shorter one, hence the need for regular
  // readings.
  if (step < 0) step += DAY_HUNDREDTHS;
  elapsed_ += step;
  lastReading_ = reading;
  return elapsed_;
}

StampTime stampTimeNow(Clock& clock) {
  std::int64_t seconds = clock.hundredths() / 100;
  CalendarDate date = clock.date();
  return {date.year,
          date.month,
          date.day,
          static_cast<int>(seconds / 3600),
          static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
}

namespace {

// Days since 1 January 1970 of a date, and back.
std::int64_t daysFromDate(int year, int month, int day) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of a year. For 1 January 1970 the sum comes to 719468, so the result is 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void dateFromDays(std::int64_t days, StampTime& time) {
  days += 719468;
  // Division in C++ rounds towards zero, so negative days are first moved down to land in the
  // right 400-year era of 146097 days.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  // Month index 0 is March; 10 and 11 are January and February, for which the next line moves the
  // year on by one.
  time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2));
}

}  // namespace

StampTime shiftHours(const StampTime& time, int hours) {
  const std::int64_t hour = daysFromDate(time.year, time.month, time.day) * 24 + time.hour + hours;
  StampTime shifted = time;
  // Rounds down for hours before 1970 too: -1 gives day -1 and hour 23. Going back 5 hours from
  // 02:00 on 1 March 2024 gives 21:00 on 29 February, with minutes and seconds kept.
  const std::int64_t days = hour >= 0 ? hour / 24 : (hour - 23) / 24;
  shifted.hour = static_cast<int>(hour - days * 24);
  dateFromDays(days, shifted);
  return shifted;
}

std::string freshenTimeStamps(std::string_view monitorLine, const StampTime& now,
                              const StampTime& zuluNow) {
  std::string line(monitorLine);
  std::size_t source = line.find('>');
  if (source == std::string::npos) return line;
  std::size_t headerEnd = line.find(':', source);
  if (headerEnd == std::string::npos) return line;
  std::size_t info = headerEnd + 1;
  const auto dayHourMinute = [](const StampTime& t) {
    return twoDigits(t.day) + twoDigits(t.hour) + twoDigits(t.minute);
  };
  std::string ddhhmm = dayHourMinute(now);
  std::string hhmmss =
      twoDigits(zuluNow.hour) + twoDigits(zuluNow.minute) + twoDigits(zuluNow.second);
  auto slashAt = [&](std::size_t offset) {
    return line.size() > info + offset && line[info + offset] == '/';
  };
  // A status text that starts with the time it was entered keeps it: only reports are renewed.
  char marker = info < line.size() ? line[info] : ' ';
  // The slashes 7 and 16 characters in frame the position after the six digits, which tells a
  // report from a text that merely begins with the same marker.
  if ((marker == '@' || marker == 'z' || marker == '*') && slashAt(7) && slashAt(16)) {
    setDigits(line, info + 1, marker == 'z' ? dayHourMinute(zuluNow) : ddhhmm);
  }
  if (line.size() > info + 9 && line[info + 9] == '*' && slashAt(16) && slashAt(25)) {
    setDigits(line, info + 10, ddhhmm);
  }
  std::string_view field = std::string_view(line).substr(info);
  // Noted before any rewriting, because `field` looks into the line that is about to change.
  bool rmc = field.starts_with("$GPRMC,");
  if (rmc || field.starts_with("$GPGGA,")) {
    setDigits(line, nmeaField(line, info, 1), hhmmss);
    if (rmc) {
      // Field 9 of this sentence is its date as day, month and two-digit year, taken from the UTC
      // moment so that it turns over together with the time.
      setDigits(line, nmeaField(line, info, 9),
                twoDigits(zuluNow.day) + twoDigits(zuluNow.month) + twoDigits(zuluNow.year % 100));
    }
    remakeChecksum(line, info);
  } else if (field.size() > 6 && field[6] == ',') {
    // The body of a GPS fix sent without its sentence name starts with the time of the fix.
    setDigits(line, info, hhmmss);
  }
  return line;
}

DemoReplay::DemoReplay(DemoTraffic traffic, Clock& clock, int zuluOffsetHours)
    : traffic_(std::move(traffic)),
      clock_(clock),
      time_(clock),
      zuluOffsetHours_(zuluOffsetHours) {}

std::vector<std::string> DemoReplay::takeDue() {
  std::vector<std::string> due;
  // A pass of no length would make the division below divide by zero.
  if (traffic_.lines.empty() || traffic_.loopHundredths <= 0) return due;
  std::int64_t now = time_.now();
  std::int64_t loop = traffic_.loopHundredths;
  if (now - passStart_ >= 2 * loop) {
    // Moves to the start of the last complete pass. With a loop of 1000, a pass start of 0 and now
    // at 3500, it becomes 2000; the test further down then keeps only lines due after 2500, so
    // each line is heard once.
    passStart_ += ((now - passStart_) / loop - 1) * loop;
    next_ = 0;
  }
  // Read once per call, so lines delivered together carry the time of the call and not the moment
  // each fell due.
  StampTime stamp = stampTimeNow(clock_);
  while (true) {
    if (next_ == traffic_.lines.size()) {
      if (now < passStart_ + loop) break;
      passStart_ += loop;
      next_ = 0;
    }
    const TrafficLine& line = traffic_.lines[next_];
    std::int64_t dueAt = passStart_ + line.atHundredths;
    if (dueAt > now) break;
    // A line more than a pass late was missed while nobody asked: it is not heard now.
    if (dueAt > now - loop)
      due.push_back(freshenTimeStamps(line.text, stamp, shiftHours(stamp, -zuluOffsetHours_)));
    ++next_;
  }
  return due;
}

// Depends only on the wall clock, so it neither advances the replay nor changes which lines are
// due.
std::string DemoReplay::freshen(std::string_view line) {
  StampTime stamp = stampTimeNow(clock_);
  return freshenTimeStamps(line, stamp, shiftHours(stamp, -zuluOffsetHours_));
}

}  // namespace zeko
