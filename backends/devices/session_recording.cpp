// The recording's text form: escapes, entry times and the reading of a whole file.
#include "devices/session_recording.h"

#include <algorithm>

#include "devices/demo_traffic.h"

namespace zeko {

namespace {

// Writes bytes and times as the printable text of a recording, and reads such a text back into
// entries. parseRecording takes one line at a time from nextTrafficLine, handles the session
// header lines itself, and for the others finds the keyword, reads the time and has
// unescapeRecorded restore the bytes. Lines ahead of the first recording line give neither entries
// nor problems. A line that cannot be read is noted and skipped, so one bad line does not lose the
// rest.
constexpr char HEX[] = "0123456789ABCDEF";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Keyword {
  std::string_view text;
  RecordedKind kind;
};
// HEARD has no row, because a heard line starts with its time; recordedKeyword therefore gives an
// empty text for it.
constexpr Keyword KEYWORDS[] = {{"cut", RecordedKind::CUT},
                                {"sent", RecordedKind::SENT},
                                {"sensor", RecordedKind::SENSOR},
                                {"sent2", RecordedKind::SENT2}};

// "1996-09-14 12:00:00.00" as the date and hundredths since midnight.
bool readClock(std::string_view text, CalendarDate& date, std::int64_t& hundredths) {
  // The exact length makes every fixed position read below valid.
  if (text.size() != 22 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return false;
  // Takes exactly `digits` digits, so a sign or a blank fails.
  const auto number = [&](std::size_t at, std::size_t digits, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  int hour = 0, minute = 0;
  if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day) ||
      !number(11, 2, hour) || !number(14, 2, minute))
    return false;
  // The result is in hundredths despite its name, hence the limit of 6000 for one minute: 59.99
  // gives 5999.
  const std::optional<std::int64_t> seconds = readTrafficSeconds(text.substr(17));
  if (!seconds || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || hour > 23 ||
      minute > 59 || *seconds >= 6000)
    return false;
  // 12:00:00.00 gives 43200 * 100 = 4320000.
  hundredths = (hour * 3600LL + minute * 60LL) * 100 + *seconds;
  return true;
}

}  // namespace

void appendEscaped(std::string& into, std::string_view bytes) {
  for (const char c : bytes) {
    // A plain char may be signed; the unsigned copy keeps bytes from 0x80 up out of the negative
    // range, for the comparisons and the HEX index.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\r':
        into += "\\r";
        // `continue` goes to the next byte of the outer loop, past the hex form below, which would
        // otherwise write the same byte again.
        continue;
      case '\n':
        into += "\\n";
        continue;
      case '\t':
        into += "\\t";
        continue;
      case '\x1B':
        into += "\\e";
        continue;
      case '\x1A':
        into += "\\z";
        continue;
      case '\\':
        into += "\\\\";
        continue;
      default:
        break;
    }
    // The C1 controls too: some terminals act on them.
    if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
      // Always two digits, as the reader expects: 0x07 becomes \x07. Bytes from 0xA0 up are
      // written as they are.
      into += "\\x";
      into += HEX[u >> 4];
      into += HEX[u & 15];
    } else {
      into += c;
    }
  }
}

std::string escapeRecorded(std::string_view bytes) {
  std::string text;
  appendEscaped(text, bytes);
  return text;
}

std::optional<std::string> unescapeRecorded(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case 'r':
        bytes += '\r';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'e':
        bytes += '\x1B';
        break;
      case 'z':
        bytes += '\x1A';
        break;
      case '\\':
        bytes += '\\';
        break;
      case 'x': {
        // A missing digit counts as a bad one, so "\x4" at the end of the text is refused without
        // reading past it.
        const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        // Stops on the second digit; the loop's own step then moves past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

// Expects a time that is not negative. 1205 gives "12", then 120 % 10 = 0 and 1205 % 10 = 5, so
// "12.05".
void appendSeconds(std::string& into, std::int64_t hundredths) {
  into += std::to_string(hundredths / 100);
  into += '.';
  into += static_cast<char>('0' + hundredths / 10 % 10);
  into += static_cast<char>('0' + hundredths % 10);
}

std::string_view recordedKeyword(RecordedKind kind) {
  for (const Keyword& k : KEYWORDS) {
    if (k.kind == kind) return k.text;
  }
  return {};
}

ParsedRecording parseRecording(std::string_view text) {
  ParsedRecording parsed;
  // Times of a later session follow those of the earlier ones.
  std::int64_t sessionOffset = 0;
  // The latest time reached so far, which need not be that of the entry just read.
  std::int64_t last = 0;
  bool clockSeen = false;
  TrafficTextLine entryLine;
  while (nextTrafficLine(text, entryLine)) {
    const int lineNumber = entryLine.number;
    if (!entryLine.ended) {
      // The line being written when the recording stopped.
      if (parsed.isRecording) parsed.problems.push_back({lineNumber, "cut off before its end"});
      break;
    }
    const auto problem = [&](std::string reason) {
      if (parsed.isRecording) parsed.problems.push_back({lineNumber, std::move(reason)});
    };
    if (!entryLine.tabbed) {
      problem("no tab after the time");
      continue;
    }
    std::string_view first = entryLine.first;
    std::string_view rest = entryLine.rest;
    if (first == RECORDING_KEYWORD) {
      parsed.isRecording = true;
      // If the earlier sessions reached 500, an entry at 2.00 in this one is placed at 500 + 200 =
      // 700.
      sessionOffset = last;
      continue;
    }
    if (!parsed.isRecording) continue;
    if (first == "clock") {
      // A local copy, since readClock may fill in part of the date before it fails.
      CalendarDate date;
      std::int64_t hundredths = 0;
      if (!readClock(rest, date, hundredths)) {
        problem("not a clock reading");
      } else if (!clockSeen) {
        clockSeen = true;
        parsed.startDate = date;
        parsed.startHundredths = hundredths;
      }
      continue;
    }
    if (first == "config") continue;
    RecordedEntry entry;
    for (const Keyword& k : KEYWORDS) {
      if (first != k.text) continue;
      entry.kind = k.kind;
      const std::size_t tab = rest.find('\t');
      if (tab == std::string_view::npos) {
        // Without a second tab the line holds no time, so an empty one goes to the check below.
        first = {};
        break;
      }
      // "sent", "3.50", "HI" leaves 3.50 as the time and HI as the text, the same shape as a heard
      // line.
      first = rest.substr(0, tab);
      rest = rest.substr(tab + 1);
      break;
    }
    const std::optional<std::int64_t> at = readTrafficSeconds(first);
    if (!at) {
      problem("time is not a number of seconds");
      continue;
    }
    std::optional<std::string> bytes = unescapeRecorded(rest);
    if (!bytes) {
      problem("an escape that is not one of \\r \\n \\e \\z \\t \\\\ \\xHH");
      continue;
    }
    entry.atHundredths = sessionOffset + *at;
    if (entry.atHundredths < last && parsed.backwardsAtLine == 0)
      parsed.backwardsAtLine = lineNumber;
    // The maximum keeps an earlier time from pulling back the length or the next session's offset.
    // With 5.00, 3.00 and 4.00, the line at 3.00 is the one reported, and each entry keeps its own
    // time.
    last = std::max(last, entry.atHundredths);
    entry.bytes = std::move(*bytes);
    parsed.entries.push_back(std::move(entry));
  }
  parsed.lengthHundredths = last;
  return parsed;
}

}  // namespace zeko
