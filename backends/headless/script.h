// A headless-run script: one command a line, parsed whole before the run starts so that a
// mistake in line 40 is reported before the station has booted. TEXT arguments are held in the
// PC's character set (the script is UTF-8; "°" becomes character 248).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace zeko {

enum class Verb {
  CLOCK,
  BOOT,
  TNC,
  SENSOR,
  KEY,
  TYPE,
  RUN,
  SCREEN,
  SNAPSHOT,
  SENT,
  SENT2,
  TONES,
  EXPECT_ROW,
  EXPECT_CONTAINS,
  EXPECT_SENT,
  EXPECT_NOT_SENT,
  EXPECT_SENT2,
  EXPECT_NOT_SENT2,
  EXPECT_PIXEL,
  EXPECT_FILE,
  CLOSE,
  QUIT,
};

struct Command {
  Verb verb = Verb::QUIT;
  int line = 0;        // 1-based line in the script
  std::string source;  // the line as written
  // TEXT (tnc, sensor, type, boot, expect-*), FILE (screen, snapshot, sent, sent2, tones).
  std::string text;
  std::string name;               // expect-file NAME
  std::vector<std::string> keys;  // key texts, in order
  // run: hundredths; expect-row, expect-contains: row; expect-pixel: x, y, colour.
  std::int64_t hundredths = 0;
  int row = 0;
  int x = 0, y = 0, colour = 0;
  CalendarDate date;  // clock
};

struct Script {
  std::string name;  // for messages: the file name
  std::vector<Command> commands;
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Parses a whole script. Raises ScriptError for the first line it cannot understand.
Script parseScript(std::string_view source, std::string name);

// A TEXT argument: the escapes \r \n \t \\ \xHH, UTF-8 characters turned into the PC's, and in
// double quotes the blanks at either end kept (otherwise trimmed). Raises std::invalid_argument.
std::string parseText(std::string_view text);
// The reverse for output: control characters and characters above 126 as escapes, and a line
// break after each carriage return.
std::string escapeText(std::string_view bytes);

}  // namespace zeko
