// Reading text files: lines, fields, numbers and the end of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_file.h"
#include "platform/error.h"

namespace zeko {
namespace {

TEST(TextFileReader, ReadsLinesFieldsAndNumbersAcrossLineEnds) {
  TextFileReader reader("W3XYZ-9   rest, of line\r\nCOM1:\r\n-1 \r\n 39.5 , -76.25\n\"a, b\" ,x\n");
  EXPECT_EQ(reader.lineInput(), "W3XYZ-9   rest, of line");
  EXPECT_EQ(reader.inputField(), "COM1:");
  EXPECT_EQ(reader.inputNumber(), -1);
  EXPECT_EQ(reader.inputNumber(), 39.5);
  EXPECT_EQ(reader.inputNumber(), -76.25);
  EXPECT_EQ(reader.inputField(), "a, b");
  EXPECT_EQ(reader.inputField(), "x");
  EXPECT_TRUE(reader.atEnd());
}

TEST(TextFileReader, AnEmptyLineIsAnEmptyFieldButNumbersPassOverIt) {
  TextFileReader reader("\r\n\r\n 5\r\nnext\r\n");
  EXPECT_EQ(reader.inputField(), "");
  EXPECT_EQ(reader.inputNumber(), 5);
  EXPECT_EQ(reader.inputField(), "next");
}

TEST(TextFileReader, ReadingPastTheEndRaisesError62) {
  TextFileReader reader("only\r\n");
  EXPECT_EQ(reader.lineInput(), "only");
  for (auto read :
       {+[](TextFileReader& r) { r.lineInput(); }, +[](TextFileReader& r) { r.inputField(); },
        +[](TextFileReader& r) { r.inputNumber(); }}) {
    try {
      read(reader);
      ADD_FAILURE() << "no error past the end";
    } catch (const ZekoError& e) {
      EXPECT_EQ(e.number(), ERR_INPUT_PAST_END);
    }
  }
}

TEST(TextFileReader, JunkInANumberLineReadsAsZeroAndAnEndMarkEndsTheFile) {
  TextFileReader reader("junk\r\n12abc\r\n\x1a garbage");
  EXPECT_EQ(reader.inputNumber(), 0);
  EXPECT_EQ(reader.inputNumber(), 12);
  EXPECT_TRUE(reader.atEnd());
}

// The lines a file gives: an end mark ends it only where it begins a line or only marks follow;
// a record file written with CR LF keeps a line feed alone inside its record.
TEST(TextFileReader, EndMarksAndLoneLineFeeds) {
  struct Case {
    std::string text;
    LineEnds ends;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\x1a"
       "b\r\nc\r\n\x1a garbage",
       LineEnds::ANY,
       {"a\x1a"
        "b",
        "c"}},
      {"a\r\nb\x1a\x1a", LineEnds::ANY, {"a", "b"}},
      {"a\nb\r\nc\r\n", LineEnds::ANY, {"a", "b", "c"}},
      {"a\nb\r\nc\r\n", LineEnds::CR_LF_RECORDS, {"a\nb", "c"}},
      // Without a CR LF anywhere the file's lines end in line feeds alone.
      {"a\nb\n", LineEnds::CR_LF_RECORDS, {"a", "b"}},
  };
  for (const Case& c : cases) {
    TextFileReader reader(c.text, c.ends);
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.push_back(reader.lineInput());
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace zeko
