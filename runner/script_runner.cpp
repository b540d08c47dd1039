// The headless runner: the script's commands, the instants between `run`s, the expectations
// and the summary line.
#include "runner/script_runner.h"

#include <fstream>
#include <iostream>

#include "frame/startup.h"
#include "host/png.h"
#include "platform/error.h"
#include "state/state.h"

namespace zeko {

namespace {

// The largest file an expect-file looks into: far more than any file the station writes.
constexpr std::size_t EXPECTED_FILE_BYTES_MOST = 64 << 20;

// Only spaces at the end go, so "AB" and "AB  " compare equal while a leading blank still counts.
std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The text as the report shows it: the PC's characters in UTF-8, controls escaped.
std::string shown(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, byte 0xE9 would be negative and pass for a control below 0x20; as
    // unsigned it is 233 and goes to the UTF-8 branch.
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7F || u == '\\' ? escapeText(std::string_view(&c, 1))
                                              : cp437ToUtf8(std::string_view(&c, 1));
  }
  return out + "\"";
}

void writeFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary);
  file << contents;
  // A buffered stream may fail only when its bytes go out, so the flush comes before the test. A
  // file that could not be opened is caught here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string screenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::ROWS; ++row) text += cp437ToUtf8(screen.rowText(row)) + "\n";
  return text;
}

ScriptRunner::ScriptRunner(Script script, HeadlessPlatform& platform, std::ostream& out,
                           Program program)
    : script_(std::move(script)), platform_(platform), program_(std::move(program)), out_(out) {}

int ScriptRunner::run() {
  while (next_ < script_.commands.size()) {
    // next_ is stepped before the command is carried out: boot() does not return until the program
    // ends, and meanwhile runInstant() takes the following commands through the same index.
    // Afterwards this loop resumes where the program left off.
    const Command& c = script_.commands[next_++];
    if (c.verb == Verb::QUIT) break;
    if (c.verb == Verb::BOOT) {
      boot(c);
    } else if (c.verb == Verb::RUN) {
      // With no program to poll, the whole time passes in one step.
      platform_.clock.advance(c.hundredths);
    } else {
      execute(c);
    }
  }
  out_ << passed_ << " passed, " << failed_ << " failed\n";
  // A failed expectation outranks the program's own status: one failure and a status of 3 give 1.
  return failed_ > 0 ? 1 : programStatus_;
}

void ScriptRunner::boot(const Command& c) {
  Platform host = platform_.bind(*this, c.text);
  host.fatalLog = [this](std::string_view dump) { out_ << dump; };
  auto state = std::make_unique<State>(host);
  // station_ only borrows the State owned by this function, so each way out below sets it back to
  // nullptr before the State is destroyed.
  station_ = state.get();
  running_ = true;
  endedByScript_ = false;
  // The target is the present time, so the first poll runs the commands after `boot` without
  // letting time pass.
  target_ = platform_.clock.absoluteHundredths();
  try {
    program_(*state);
  } catch (const ProgramExit& e) {
    station_ = nullptr;
    running_ = false;
    if (!endedByScript_) {
      programStatus_ = e.status;
      // next_ - 1 is the last command taken, which shows how far the script had come; it is at
      // least the `boot` itself. This ending sets the status but adds no failure.
      out_ << script_.name << ":" << script_.commands[next_ - 1].line
           << ": the program ended by itself with status " << e.status
           << " before the script's end\n";
    }
    return;
  } catch (const std::exception& e) {
    station_ = nullptr;
    running_ = false;
    ++failed_;
    out_ << script_.name << ":" << c.line << ": the program stopped with an error: " << e.what()
         << "\n";
    return;
  }
  station_ = nullptr;
  running_ = false;
  // A program is expected to leave by ProgramExit, so a plain return counts as a failure.
  ++failed_;
  out_ << script_.name << ":" << c.line << ": the program returned from its start-up\n";
}

void ScriptRunner::poll() {
  // After a `run` of 5 hundredths, five polls each add one, and the fifth also carries out the
  // next instant's commands, because the target is tested again after the advance.
  if (platform_.clock.absoluteHundredths() < target_) {
    if (pace_) pace_();
    platform_.clock.advance(1);
  }
  if (platform_.clock.absoluteHundredths() >= target_) runInstant();
}

void ScriptRunner::busy() {
  // Before `boot` and after the program's end no poll may happen here, or script commands would be
  // taken outside the program.
  if (running_ && platform_.ports.hostLineOpen()) poll();
}

void ScriptRunner::runInstant() {
  // A `run` of 0 leaves the target at the present time, so the loop goes on with the next command;
  // a longer one ends it.
  while (platform_.clock.absoluteHundredths() >= target_) {
    if (next_ >= script_.commands.size() || script_.commands[next_].verb == Verb::QUIT) {
      // Moving next_ to the end stops the loop in run() as well, so nothing written after `quit`
      // is carried out.
      next_ = script_.commands.size();
      endedByScript_ = true;
      throw ProgramExit{0};
    }
    const Command& c = script_.commands[next_++];
    if (c.verb == Verb::CLOSE) {
      // The window's close button: the program ends as a closed window ends it, and the
      // script goes on to look at what it left.
      endedByScript_ = true;
      throw ProgramExit{0, true};
    }
    if (c.verb == Verb::RUN) {
      // The time is counted from now and not from the old target, so `run`s do not make up for
      // time that has passed beyond it.
      target_ = platform_.clock.absoluteHundredths() + c.hundredths;
    } else if (c.verb == Verb::BOOT) {
      ++failed_;
      out_ << script_.name << ":" << c.line << ": boot while the program is running\n";
    } else {
      execute(c);
    }
  }
}

void ScriptRunner::execute(const Command& c) {
  try {
    switch (c.verb) {
      case Verb::CLOCK:
        platform_.clock.set(c.date, c.hundredths);
        // The target follows the clock. Were it left alone, setting the clock back one hour would
        // put the target 360000 hundredths ahead, and as many polls would pass before the next
        // command.
        target_ = platform_.clock.absoluteHundredths();
        break;
      case Verb::TNC:
        platform_.line(1).feed(c.text);
        break;
      case Verb::SENSOR:
        platform_.line(2).feed(c.text);
        break;
      case Verb::KEY:
        for (const std::string& key : c.keys) platform_.keyboard.press(key);
        break;
      case Verb::TYPE:
        for (const char ch : c.text) platform_.keyboard.press(std::string(1, ch));
        break;
      case Verb::SCREEN:
        writeFile(c.text, screenText(platform_.screen));
        break;
      case Verb::SNAPSHOT:
        writePng(platform_.screen, c.text);
        break;
      case Verb::SENT:
        writeFile(c.text, escapeText(platform_.line(1).sent()));
        break;
      case Verb::SENT2:
        writeFile(c.text, escapeText(platform_.line(2).sent()));
        break;
      case Verb::TONES:
        writeFile(c.text, platform_.speaker.logText());
        break;
      case Verb::EXPECT_ROW: {
        const std::string row = withoutTrailingBlanks(platform_.screen.rowText(c.row));
        const std::string want = withoutTrailingBlanks(c.text);
        expect(c, row == want, shown(want), shown(row));
        break;
      }
      case Verb::EXPECT_CONTAINS: {
        const std::string row = platform_.screen.rowText(c.row);
        // Unlike expect-row, nothing is trimmed here, so blanks at the end of the wanted text must
        // be on the row too.
        expect(c, row.find(c.text) != std::string::npos, shown(c.text), shown(row));
        break;
      }
      case Verb::EXPECT_SENT:
      case Verb::EXPECT_NOT_SENT:
        checkSent(c, 1, c.verb == Verb::EXPECT_SENT);
        break;
      case Verb::EXPECT_SENT2:
      case Verb::EXPECT_NOT_SENT2:
        checkSent(c, 2, c.verb == Verb::EXPECT_SENT2);
        break;
      case Verb::EXPECT_PIXEL: {
        const int colour = platform_.screen.point(c.x, c.y);
        expect(c, colour == c.colour, std::to_string(c.colour), std::to_string(colour));
        break;
      }
      case Verb::EXPECT_FILE:
        checkFile(c);
        break;
      // run() and runInstant() deal with these themselves. Only `close` can arrive here, when no
      // program is running, and it then does nothing.
      case Verb::BOOT:
      case Verb::RUN:
      case Verb::CLOSE:
      case Verb::QUIT:
        break;
    }
  } catch (const std::exception& e) {
    // A command that throws, such as a file that cannot be written, counts as one failure and the
    // script goes on.
    ++failed_;
    out_ << script_.name << ":" << c.line << ": " << c.source << "\n  " << e.what() << "\n";
  }
}

void ScriptRunner::expect(const Command& c, bool ok, const std::string& expected,
                          const std::string& actual) {
  if (ok) {
    ++passed_;
    return;
  }
  ++failed_;
  out_ << script_.name << ":" << c.line << ": " << c.source << "\n  expected: " << expected
       << "\n  actual:   " << actual << "\n";
}

void ScriptRunner::checkSent(const Command& c, int port, bool wanted) {
  const std::string& written = platform_.line(port).sent();
  std::size_t& consumed = sentConsumed_[port - 1];
  // substr throws when it starts beyond the end, so the start is held to the length of what was
  // sent.
  const std::size_t from = std::min(consumed, written.size());
  const std::size_t at = written.find(c.text, from);
  const std::string rest = shown(std::string_view(written).substr(from));
  if (wanted) {
    // With "ABCABC" sent, a first expect-sent of "BC" matches at 1 and moves the mark to 3; a
    // second matches at 4 and moves it to 6; a third fails and leaves it there. expect-not-sent
    // looks from the same mark but never moves it.
    if (at != std::string::npos) consumed = at + c.text.size();
    expect(c, at != std::string::npos, shown(c.text), "not in " + rest);
  } else {
    expect(c, at == std::string::npos, "no " + shown(c.text), "in " + rest);
  }
}

void ScriptRunner::checkFile(const Command& c) {
  Files& files = platform_.files;
  std::string contents;
  bool found = false;
  // The name is tried as written, then with a backslash in front; the first one that exists is
  // read, and the other is not looked at.
  for (const std::string& name : {c.name, c.name.front() == '\\' ? c.name : "\\" + c.name}) {
    if (!found && files.exists(name)) {
      contents = files.read(name, EXPECTED_FILE_BYTES_MOST);
      found = true;
    }
  }
  if (!found) {
    expect(c, false, shown(c.text), "no file " + c.name);
    return;
  }
  std::string_view rest = contents;
  bool ok = false;
  while (!rest.empty() && !ok) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The whole line must be equal, not just contain the text. "one\r\ntwo" is compared as "one"
    // and then "two", so a last line without a line end counts; an empty file has no line to
    // match, even for an empty text.
    ok = line == c.text;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  expect(c, ok, shown(c.text), "no such line in " + c.name);
}

}  // namespace zeko
