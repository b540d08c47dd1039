// The script parser: TEXT escapes and quotes, the key names, and the lines it refuses.
#include <gtest/gtest.h>

#include "headless/script.h"
#include "headless/script_keyboard.h"

namespace zeko {
namespace {

// The rows are C++ literals, so a doubled backslash here is a single one in the script. Outer
// blanks are trimmed unless quotes enclose the whole text, while quotes inside it stay. A
// character written in UTF-8 becomes one byte of the PC set: the degree sign takes two bytes in
// this file and comes back as F8.
TEST(ScriptText, EscapesQuotesAndThePcCharacterSet) {
  struct Case {
    const char* written;
    std::string text;
  } cases[] = {
      {"HELLO", "HELLO"},
      {"  padded  ", "padded"},
      {"\"  padded  \"", "  padded  "},
      {"\"\"", ""},
      {"say \"hi\" twice", "say \"hi\" twice"},
      {"A\\rB\\nC\\tD", "A\rB\nC\tD"},
      {"back\\\\slash", "back\\slash"},
      {"\\x03\\x7e\\xF8", "\x03~\xF8"},
      {"40°N", "40\xF8N"},
      {"ÇüéßΩ", "\x80\x81\x82\xE1\xEA"},
      {"\"\\r\"", "\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseText(c.written), c.text) << c.written;
  // Refused in turn: an unknown escape letter, a backslash with nothing after it, one hex digit
  // where two are needed, a digit that is not hex, a character the PC set lacks, and a byte that
  // is not valid UTF-8.
  for (const char* bad : {"\\q", "end\\", "\\x4", "\\xG0", "€", "\xFF"}) {
    EXPECT_THROW(parseText(bad), std::invalid_argument) << bad;
  }
}

TEST(ScriptText, EscapedOutputReadsBackAndBreaksAfterEachReturn) {
  const std::string bytes = "CONV\r?ZEKO?\r\x03\tA\\B\xF8\n";
  const std::string escaped = escapeText(bytes);
  // A real line break follows each escaped return, to keep the output readable. The line feed that
  // belongs to the bytes is written as backslash and n, with no break after it.
  EXPECT_EQ(escaped, "CONV\\r\n?ZEKO?\\r\n\\x03\\tA\\\\B\\xF8\\n");
  std::string joined;
  // Real line feeds in the escaped text are layout, since those of the data are escaped. Dropping
  // them therefore loses nothing, and the rest must parse back to the same bytes.
  for (char c : escaped) {
    if (c != '\n') joined += c;
  }
  EXPECT_EQ(parseText(joined), bytes);
}

TEST(ScriptKeys, NamesGiveThePcKeyTexts) {
  // Extended keys are a NUL followed by a second byte. The NUL is built by count because a literal
  // such as "\0H" converted from a C string would end at once and be empty.
  const std::string nul(1, '\0');
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a", "a"},
      {"Q", "Q"},
      {"#", "#"},
      {"enter", "\r"},
      {"ENTER", "\r"},
      {"esc", "\x1b"},
      {"backspace", "\b"},
      {"tab", "\t"},
      {"space", " "},
      {"up", nul + "H"},
      {"down", nul + "P"},
      {"left", nul + "K"},
      {"right", nul + "M"},
      {"pgup", nul + "I"},
      {"pgdn", nul + "Q"},
      {"home", nul + "G"},
      {"end", nul + "O"},
      {"ins", nul + "R"},
      {"del", nul + "S"},
      {"f1", nul + ";"},
      {"f3", nul + "="},
      {"f4", nul + ">"},
      {"f10", nul + "D"},
      {"shift-f1", nul + "T"},
      {"shift-f2", nul + "U"},
      {"shift-f3", nul + "V"},
      {"shift-f10", nul + "]"},
      {"ctrl-a", "\x01"},
      {"ctrl-q", "\x11"},
      {"ctrl-z", "\x1a"},
      {"alt-a", nul + "\x1e"},
      {"alt-c", nul + "."},
      {"alt-m", nul + "2"},
      {"alt-p", nul + "\x19"},
      {"alt-z", nul + ","},
      {"ctrl-pgup", nul + "\x84"},
      {"ctrl-pgdn", nul + "v"},
      {"ctrl-left", nul + "s"},
      {"ctrl-right", nul + "t"},
      {"ctrl-end", nul + "u"},
      {"shift-up", "8"},
      {"shift-down", "2"},
      {"shift-left", "4"},
      {"shift-right", "6"},
      {"shift-home", "7"},
      {"shift-end", "1"},
  };
  // Key names ignore case (enter and ENTER are the same key), but a single character stands for
  // itself, so Q stays a capital. The shifted arrows, home and end give the digits of the number
  // pad instead of a NUL pair.
  for (const auto& c : cases) EXPECT_EQ(keyTextForName(c.name), c.text) << c.name;
  // Function keys run from f1 to f10, ctrl- needs a key after it, and a known name with a letter
  // too many is no match. The é is a single character to the eye but two bytes in UTF-8.
  for (const char* bad : {"", "f0", "f11", "ctrl-", "alt-1", "shift-f", "enterx", "é"}) {
    EXPECT_FALSE(keyTextForName(bad).has_value()) << bad;
  }
}

TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  const Script s = parseScript(
      "# a comment\r\n"
      "clock 1999-12-31 23:59:58.50\n"
      "\n"
      "   \n"
      "boot /GPS\n"
      "key alt-c enter x\n"
      "run 1.25\n"
      "expect-row 25 \" ***|  Packet\"\n"
      "expect-contains 1 ZEKO\n"
      "expect-pixel 0 349 11\n"
      "expect-file \\CFIG214.ZEK N0CALL\n"
      "screen out/screen.txt\n"
      "quit\n",
      "t.zs");
  // Thirteen lines give ten commands, as the comment and the two blank lines yield none. The check
  // is an ASSERT because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(s.commands.size(), 10u);
  const Command& clock = s.commands[0];
  EXPECT_EQ(clock.verb, Verb::CLOCK);
  EXPECT_EQ(clock.line, 2);
  EXPECT_EQ(clock.date.year, 1999);
  EXPECT_EQ(clock.date.month, 12);
  EXPECT_EQ(clock.date.day, 31);
  // 23:59:58.50 is 86398.5 seconds after midnight, thus 8639850 hundredths.
  EXPECT_EQ(clock.hundredths, 8639850);
  EXPECT_EQ(s.commands[1].text, "/GPS");
  // The length is given because the text for alt-c begins with a NUL.
  EXPECT_EQ(s.commands[2].keys, (std::vector<std::string>{std::string("\0.", 2), "\r", "x"}));
  EXPECT_EQ(s.commands[3].hundredths, 125);
  EXPECT_EQ(s.commands[4].row, 25);
  EXPECT_EQ(s.commands[4].text, " ***|  Packet");
  EXPECT_EQ(s.commands[5].row, 1);
  EXPECT_EQ(s.commands[6].x, 0);
  EXPECT_EQ(s.commands[6].y, 349);
  EXPECT_EQ(s.commands[6].colour, 11);
  EXPECT_EQ(s.commands[7].name, "\\CFIG214.ZEK");
  EXPECT_EQ(s.commands[7].text, "N0CALL");
  EXPECT_EQ(s.commands[8].text, "out/screen.txt");
  EXPECT_EQ(s.commands[9].verb, Verb::QUIT);
}

TEST(ScriptParser, ReportsTheLineOfAMistake) {
  const char* bad[] = {
      "dance now",
      "key enter warp",
      "run",
      "run -1",
      "run soon",
      "expect-row 26 X",
      "expect-row x",
      "expect-pixel 1 2",
      "clock 2024-13-01 00:00:00",
      "clock 2024-01-01 24:00:00",
      "clock 2024-01-01",
      "screen",
      "type \\q",
      "quit now",
  };
  for (const char* line : bad) {
    try {
      parseScript(std::string("boot\n\n") + line + "\n", "t.zs");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 3) << line;
    }
  }
}

}  // namespace
}  // namespace zeko
