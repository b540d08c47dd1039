// Parsing a headless-run script: commands, their arguments and the TEXT escapes.
#include "headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "headless/script_keyboard.h"
#include "platform/screen.h"

namespace zeko {

namespace {

// Names are matched exactly, case included. A new command needs its entry here and a case in
// parseArguments.
constexpr std::pair<const char*, Verb> VERBS[] = {
    {"clock", Verb::CLOCK},
    {"boot", Verb::BOOT},
    {"tnc", Verb::TNC},
    {"sensor", Verb::SENSOR},
    {"key", Verb::KEY},
    {"type", Verb::TYPE},
    {"run", Verb::RUN},
    {"screen", Verb::SCREEN},
    {"snapshot", Verb::SNAPSHOT},
    {"sent", Verb::SENT},
    {"sent2", Verb::SENT2},
    {"tones", Verb::TONES},
    {"expect-row", Verb::EXPECT_ROW},
    {"expect-contains", Verb::EXPECT_CONTAINS},
    {"expect-sent", Verb::EXPECT_SENT},
    {"expect-not-sent", Verb::EXPECT_NOT_SENT},
    {"expect-sent2", Verb::EXPECT_SENT2},
    {"expect-not-sent2", Verb::EXPECT_NOT_SENT2},
    {"expect-pixel", Verb::EXPECT_PIXEL},
    {"expect-file", Verb::EXPECT_FILE},
    {"close", Verb::CLOSE},
    {"quit", Verb::QUIT},
};

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first word, and the rest after the one blank that follows it.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
  text = trimmed(text);
  std::size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  // Only one blank is dropped after the word; further blanks stay at the front of the rest for the
  // caller to trim.
  return {word, end < text.size() ? text.substr(end + 1) : std::string_view()};
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto [word, rest] = splitWord(text);
    if (word.empty()) return out;
    out.push_back(word);
    text = rest;
  }
}

// The whole text must be a number: "12a", "+5" and an empty text fail, while "-5" passes, so
// callers check the range themselves. `value` may have been changed even when the answer is false.
bool toInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "YYYY-MM-DD" and "HH:MM:SS" or "HH:MM:SS.hh".
void parseClock(std::string_view args, Command& c) {
  const std::vector<std::string_view> w = words(args);
  // Only the hundredths need a starting value, because the short time form leaves them out. The
  // others are read only after their field has been parsed.
  int year, month, day, hour, minute, second, hundredths = 0;
  const auto field = [](std::string_view text, std::size_t at, std::size_t width, int& value) {
    return text.size() >= at + width && toInt(text.substr(at, width), value);
  };
  // The order of the tests matters: the word count and length come before the indexing, and each
  // field is parsed before its range is tested.
  const bool dateOk = w.size() == 2 && w[0].size() == 10 && w[0][4] == '-' && w[0][7] == '-' &&
                      field(w[0], 0, 4, year) && field(w[0], 5, 2, month) &&
                      field(w[0], 8, 2, day) && month >= 1 && month <= 12 && day >= 1 && day <= 31;
  // Starting from dateOk guarantees that w[1] exists. The tests against zero are needed because a
  // two-character field such as "-5" parses as a number.
  const bool timeOk = dateOk && (w[1].size() == 8 || (w[1].size() == 11 && w[1][8] == '.')) &&
                      w[1][2] == ':' && w[1][5] == ':' && field(w[1], 0, 2, hour) &&
                      field(w[1], 3, 2, minute) && field(w[1], 6, 2, second) &&
                      (w[1].size() == 8 || field(w[1], 9, 2, hundredths)) && hour < 24 &&
                      minute < 60 && second < 60 && hour >= 0 && minute >= 0 && second >= 0 &&
                      hundredths >= 0;
  if (!timeOk) throw std::invalid_argument("expected clock YYYY-MM-DD HH:MM:SS.hh");
  c.date = {year, month, day};
  // Hundredths since midnight: 12:00:01.50 gives 43201 * 100 + 50 = 4320150.
  c.hundredths = ((hour * 60 + minute) * 60 + second) * 100LL + hundredths;
}

void parseSeconds(std::string_view args, Command& c) {
  const std::string_view text = trimmed(args);
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0) {
    throw std::invalid_argument("expected run SECONDS");
  }
  // Rounded to the nearest hundredth: 1.234 gives 123, and 0.004 gives 0.
  c.hundredths = std::llround(seconds * 100);
}

void parseKeys(std::string_view args, Command& c) {
  for (std::string_view name : words(args)) {
    const std::optional<std::string> key = keyTextForName(name);
    if (!key) throw std::invalid_argument("no key is called \"" + std::string(name) + "\"");
    c.keys.push_back(*key);
  }
  if (c.keys.empty()) throw std::invalid_argument("expected key NAME ...");
}

// A number, then TEXT.
void parseNumberAndText(std::string_view args, int& number, std::string& text, const char* usage) {
  const auto [word, rest] = splitWord(args);
  // The number must stand alone as a word. The text after it may be empty, since parseText accepts
  // that.
  if (!toInt(word, number)) throw std::invalid_argument(usage);
  text = parseText(rest);
}

// Expects c.verb to be set already, as it decides which fields of the command are filled. Errors
// leave as std::invalid_argument without a line number, which parseScript adds.
void parseArguments(std::string_view args, Command& c) {
  switch (c.verb) {
    case Verb::CLOCK:
      parseClock(args, c);
      break;
    case Verb::BOOT:
    case Verb::TNC:
    case Verb::SENSOR:
    case Verb::TYPE:
    case Verb::EXPECT_SENT:
    case Verb::EXPECT_NOT_SENT:
    case Verb::EXPECT_SENT2:
    case Verb::EXPECT_NOT_SENT2:
      c.text = parseText(args);
      break;
    case Verb::KEY:
      parseKeys(args, c);
      break;
    case Verb::RUN:
      parseSeconds(args, c);
      break;
    case Verb::SCREEN:
    case Verb::SNAPSHOT:
    case Verb::SENT:
    case Verb::SENT2:
    case Verb::TONES:
      // File names are taken as written, without parseText: a backslash stays a backslash and
      // quotes become part of the name.
      c.text = std::string(trimmed(args));
      if (c.text.empty()) throw std::invalid_argument("expected a FILE");
      break;
    case Verb::EXPECT_ROW:
    case Verb::EXPECT_CONTAINS:
      parseNumberAndText(args, c.row, c.text, "expected a row number 1 to 25, then TEXT");
      if (c.row < 1 || c.row > 25) {
        throw std::invalid_argument("expected a row number 1 to 25, then TEXT");
      }
      break;
    case Verb::EXPECT_PIXEL: {
      const std::vector<std::string_view> w = words(args);
      // Only the form is checked here: three whole numbers, with no limits on their values.
      if (w.size() != 3 || !toInt(w[0], c.x) || !toInt(w[1], c.y) || !toInt(w[2], c.colour)) {
        throw std::invalid_argument("expected expect-pixel X Y COLOUR");
      }
      break;
    }
    case Verb::EXPECT_FILE: {
      // The name ends at the first blank and can't be quoted; everything after it is TEXT, which
      // may be empty.
      const auto [word, rest] = splitWord(args);
      if (word.empty()) throw std::invalid_argument("expected expect-file NAME TEXT");
      c.name = std::string(word);
      c.text = parseText(rest);
      break;
    }
    case Verb::CLOSE:
      if (!trimmed(args).empty()) throw std::invalid_argument("close takes nothing");
      break;
    case Verb::QUIT:
      if (!trimmed(args).empty()) throw std::invalid_argument("quit takes nothing");
      break;
  }
}

}  // namespace

// Turns TEXT into the bytes the PC would hold: plain runs are converted from UTF-8 to code page
// 437, and escapes are appended between them.
std::string parseText(std::string_view text) {
  text = trimmed(text);
  // One pair of quotes keeps blanks at either end that trimming would remove. The size test stops
  // a lone quote from serving as both ends. Quotes inside the text need no escape.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  std::string out;
  while (!text.empty()) {
    // Without a further backslash, find gives npos and the minimum makes the run reach the end of
    // the text.
    const std::size_t escape = std::min(text.find('\\'), text.size());
    int unknown = 0;
    // Only the run before the escape is converted. A byte written as \xB0 goes out as that byte,
    // without passing through the conversion.
    out += utf8ToCp437(text.substr(0, escape), unknown);
    if (unknown > 0) throw std::invalid_argument("a character the PC cannot show, or not UTF-8");
    text.remove_prefix(escape);
    if (text.empty()) break;
    if (text.size() < 2) throw std::invalid_argument("a \\ at the end of the text");
    switch (text[1]) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      case 'x': {
        // The backslash is still at text[0], so the digits are at 2 and 3 and four characters are
        // needed. A bad first digit makes `low` -1 too, so one test covers every failure.
        const int high = text.size() >= 4 ? hexDigit(text[2]) : -1;
        const int low = high >= 0 ? hexDigit(text[3]) : -1;
        if (low < 0) throw std::invalid_argument("\\x needs two hex digits");
        // For \x1B this is 1 * 16 + 11 = 27.
        out += static_cast<char>(high * 16 + low);
        // Drops the two digits; the backslash and the x go with the common step after the switch.
        text.remove_prefix(2);
        break;
      }
      default:
        throw std::invalid_argument(std::string("unknown escape \\") + text[1]);
    }
    text.remove_prefix(2);
  }
  return out;
}

// Writes bytes as printable ASCII in the escapes parseText reads, with one addition: real line
// breaks after carriage returns.
std::string escapeText(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside HEX; unsigned
    // keeps both halves within 0 to 15.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      // The escape is followed by a real line break, so each carriage return ends a line of the
      // output. In a CR LF pair the "\n" escape therefore opens the next line.
      out += "\\r\n";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c > 0x7E) {
      out += "\\x";
      out += HEX[c >> 4];
      out += HEX[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Parses the whole script before returning, so a mistake on any line raises ScriptError and the
// caller gets no commands at all.
Script parseScript(std::string_view source, std::string name) {
  Script script{std::move(name), {}};
  int lineNumber = 0;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // A last line without a line end takes all that remains, which ends the loop.
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    // Counted before blank lines and remarks are skipped, so the numbers in errors match the
    // script as an editor shows it.
    ++lineNumber;
    // Accepts scripts with CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A # opens a remark only as the first character that isn't blank; later in a line it belongs
    // to the arguments.
    if (trimmed(line).empty() || trimmed(line).front() == '#') continue;

    const auto [word, args] = splitWord(line);
    Command c;
    c.line = lineNumber;
    c.source = std::string(trimmed(line));
    bool known = false;
    for (const auto& [verbName, verb] : VERBS) {
      if (word == verbName) {
        c.verb = verb;
        known = true;
      }
    }
    if (!known) throw ScriptError(lineNumber, "unknown command \"" + std::string(word) + "\"");
    try {
      parseArguments(args, c);
    } catch (const std::invalid_argument& e) {
      // Adds the line number that the argument parsers don't know.
      throw ScriptError(lineNumber, e.what());
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace zeko
