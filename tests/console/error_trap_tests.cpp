// The error trap: serial glitches are retried within a bound, file errors are reported by name
// and the program goes on, anything else ends it through the dump and the final prompt.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/error_trap.h"
#include "frame/startup.h"
#include "platform/error.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// The rule, error by error: what follows, whether the tones sound, what row 1 shows from
// column 60 and what follows the work file name.
TEST(ErrorTrap, TheDecisionForEachError) {
  // Attempts count from 0, so this is the highest one still answered with RETRY; the limit itself
  // is the first to give up. The table holds both sides of that edge for each serial error.
  constexpr int LAST_RETRY = SERIAL_RETRY_LIMIT - 1;
  constexpr TrapAction RETRY = TrapAction::RETRY, GO_ON = TrapAction::GO_ON,
                       FATAL = TrapAction::FATAL;
  struct Case {
    int number;
    int attempt;
    // Silences the overflow notice alone: the I/O glitch keeps its notice with this set, and the
    // action stays the same either way.
    bool gps;
    TrapAction action;
    bool tones;
    // Compared exactly, leading blanks included; empty means that nothing is to be shown.
    std::string_view notice, suffix;
  } cases[] = {
      {ERR_DEVICE_IO, 0, false, RETRY, false, "  I/O-glitch-", ""},
      {ERR_DEVICE_IO, LAST_RETRY, true, RETRY, false, "  I/O-glitch-", ""},
      {ERR_DEVICE_IO, SERIAL_RETRY_LIMIT, false, GO_ON, false, "  I/O-glitch-", ""},
      {ERR_BUFFER_OVERFLOW, 0, false, RETRY, false, " Comm-buffer-overflow", ""},
      {ERR_BUFFER_OVERFLOW, LAST_RETRY, true, RETRY, false, "", ""},
      {ERR_BUFFER_OVERFLOW, SERIAL_RETRY_LIMIT, true, GO_ON, false, "", ""},
      {ERR_FILE_NOT_FOUND, 0, false, GO_ON, true, "", "-NotFound"},
      {ERR_BAD_FILE_NUMBER, 0, true, GO_ON, true, "", "-Bad#"},
      {ERR_BAD_FILE_NAME, 0, false, GO_ON, true, "", "-BadName"},
      {ERR_INPUT_PAST_END, 0, false, GO_ON, true, "", ""},
      {ERR_SYNTAX, 0, false, FATAL, true, "SYNTAX-error", ""},
      // A refused screen mode is handled only while the video is chosen.
      {ERR_ILLEGAL_FUNCTION, 0, false, FATAL, true, "", ""},
      {51, 0, false, FATAL, true, "", ""},
      {7, 3, true, FATAL, true, "", ""},
  };
  for (const Case& c : cases) {
    const TrapDecision d = trapDecision(c.number, c.attempt, c.gps);
    EXPECT_EQ(d.action, c.action) << c.number << " try " << c.attempt;
    EXPECT_EQ(d.tones, c.tones) << c.number;
    EXPECT_EQ(d.notice, c.notice) << c.number << " gps " << c.gps;
    EXPECT_EQ(d.fileSuffix, c.suffix) << c.number;
  }
}

TEST(ErrorTrap, ASerialGlitchIsRetriedUntilItClears) {
  TestStation t;
  int calls = 0;
  EXPECT_TRUE(underTrap(t.s, COMM_FILE_NAME, [&] {
    // Calls 1 and 2 throw and call 3 returns, so the step counts as done and underTrap gives true.
    if (++calls < 3) throw ZekoError(ERR_DEVICE_IO);
  }));
  EXPECT_EQ(calls, 3);
  // Column 60 is index 59. The notice stays on the row after the step has succeeded.
  EXPECT_EQ(t.row(1).substr(59), "  I/O-glitch-");
}

TEST(ErrorTrap, ADeviceThatNeverRecoversIsGivenUpOnAfterTheBound) {
  TestStation t;
  std::vector<std::string> logged;
  // The view is copied into a string, since the text behind it need not outlive the call.
  t.platform.deviceLog = [&](std::string_view text) { logged.emplace_back(text); };
  int calls = 0;
  EXPECT_FALSE(underTrap(t.s, COMM_FILE_NAME, [&] {
    ++calls;
    throw ZekoError(ERR_DEVICE_IO, "COM1: /dev/ttyUSB0: cannot open: No such file or directory");
  }));
  // The first run plus one for each retry: with a limit of 3, attempts 0, 1 and 2 would be retried
  // and attempt 3 given up, making four calls.
  EXPECT_EQ(calls, SERIAL_RETRY_LIMIT + 1);
  EXPECT_EQ(t.s.frame.lastErrorNumber, ERR_DEVICE_IO);
  // Row 1 keeps its short glitch; the log has the device's own text, once: the retries of
  // the step are no news for the operator.
  EXPECT_EQ(t.row(1).substr(59), "  I/O-glitch-");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "COM1: /dev/ttyUSB0: cannot open: No such file or directory");
}

TEST(ErrorTrap, AnOverflowIsRetriedSilentlyWhileAGpsIsConfigured) {
  for (int gps : {OFF, ON}) {
    // A fresh station for each setting, so a notice from the pass without a GPS cannot show up in
    // the pass with one.
    TestStation t;
    t.s.settings.gpsPort = gps;
    int calls = 0;
    underTrap(t.s, COMM_FILE_NAME, [&] {
      if (++calls < 2) throw ZekoError(ERR_BUFFER_OVERFLOW);
    });
    EXPECT_EQ(calls, 2);
    // The notice brings a blank of its own for column 60, so its first letter stands in column 61.
    // With a GPS the whole row stays empty.
    EXPECT_EQ(t.row(1), gps ? "" : std::string(59, ' ') + " Comm-buffer-overflow");
    EXPECT_TRUE(t.speaker.tones().empty());
  }
}

TEST(ErrorTrap, FileErrorsNameTheFileSoundTheTonesAndGoOn) {
  struct Case {
    int number;
    const char* suffix;
  } cases[] = {{ERR_FILE_NOT_FOUND, "-NotFound"},
               {ERR_BAD_FILE_NUMBER, "-Bad#"},
               {ERR_BAD_FILE_NAME, "-BadName"},
               {ERR_INPUT_PAST_END, ""}};
  for (const auto& c : cases) {
    TestStation t;
    int after = 0;
    EXPECT_FALSE(underTrap(t.s, "BK141200.BK", [&] {
      throw ZekoError(c.number);
      ++after;
    }));
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.s.frame.lastErrorNumber, c.number);
    // Without a suffix not even the file name is shown, yet the tones still sound. Otherwise the
    // two are joined, as in BK141200.BK-NotFound, from column 60.
    const std::string expected = *c.suffix ? std::string("BK141200.BK") + c.suffix : "";
    EXPECT_EQ(t.row(1), expected.empty() ? "" : std::string(59, ' ') + expected);
    ASSERT_EQ(t.speaker.tones().size(), 2u);
    EXPECT_EQ(t.speaker.tones()[0].frequencyHz, 800);
    EXPECT_EQ(t.speaker.tones()[1].frequencyHz, 400);
    EXPECT_EQ(t.speaker.tones()[1].ticks, 3);
  }
}

TEST(ErrorTrap, AnUnexpectedErrorEndsThroughTheDumpAndTheFinalPrompt) {
  TestStation t;
  std::string logged;
  // Each call replaces the text, so the searches below pass only if the whole dump arrives in one
  // call.
  t.platform.fatalLog = [&](std::string_view text) { logged = text; };
  t.s.tables.positIndex = 4;
  t.s.intake.tncLine = "K9ABC>ZEKO:garbled";
  t.s.intake.srcCall = "K9ABC";
  // The colon that ends the header is the 11th character of the line, counted from 1; this 11 and
  // the index 4 reappear in the dump.
  t.s.intake.headerEnd = 11;
  // Queued beforehand because the final prompt waits for RETURN inside underTrap, which does not
  // come back here.
  t.keyboard.press("\r");
  try {
    // A standard exception carries no error number of its own; the dump reports it as 51, which
    // the decision table treats as fatal.
    underTrap(t.s, COMM_FILE_NAME, [] { throw std::logic_error("division by zero"); });
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_NE(logged.find("ZEKO error number =  51 .  Here are Variables:"), std::string::npos);
  // A number is written with a blank or a minus before it and a blank after it, so -1 and 4 come
  // out with two blanks between them.
  EXPECT_NE(logged.find("LM,PM:-1  4 "), std::string::npos);
  EXPECT_NE(logged.find("a,I,J,K: 0  0  5  11 "), std::string::npos);
  EXPECT_NE(logged.find("X,Y,X1,Y1"), std::string::npos);
  EXPECT_NE(logged.find("A$K9ABC>ZEKO:garbled"), std::string::npos);
  // The prompt may stand on any of the 25 rows, but it must begin in column 1.
  bool prompted = false;
  for (int row = 1; row <= 25; ++row)
    prompted |= t.row(row).find("Program crashed.  Sorry.  Hit RETURN to return to DOS?") == 0;
  EXPECT_TRUE(prompted);
}

}  // namespace
}  // namespace zeko
