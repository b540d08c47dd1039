// The text and number helpers: positions, padding and the number text of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/text.h"

namespace zeko {
namespace {

TEST(Text, PositionHelpersAreOneBasedAndCutAtTheEnd) {
  EXPECT_EQ(mid("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(mid("ABCDEF", 5), "EF");
  EXPECT_EQ(mid("ABCDEF", 7, 2), "");
  EXPECT_EQ(mid("ABCDEF", 5, 10), "EF");
  EXPECT_EQ(left("ABC", 5), "ABC");
  EXPECT_EQ(right("ABCDEF", 2), "EF");
  EXPECT_EQ(instr("W3ABC>ZEKO:hello", ">"), 6);
  EXPECT_EQ(instr("A:B:C", ":", 3), 4);
  EXPECT_EQ(instr("ABC", "X"), 0);
  std::string record = "ABCDEF";
  setMid(record, 5, "XYZ");
  EXPECT_EQ(record, "ABCDXY");
  EXPECT_EQ(padTo("AB", 4), "AB  ");
  EXPECT_EQ(padTo("ABCDE", 3), "ABC");
}

TEST(Text, NumberTextIsShortestSingleForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {0.75, " .75"},
      {-0.75, "-.75"},
      {12.5, " 12.5"},
      {-3, "-3"},
      {750, " 750"},
      {0.1, " .1"},
      {39.123456, " 39.12346"},
      {1234567, " 1234567"},
      {0.001, " .001"},
      {1e7, " 1E+07"},
      {76.5333, " 76.5333"},
      {60, " 60"},
      {2.0 / 3.0, " .6666667"},
  };
  for (const auto& c : cases) EXPECT_EQ(numText(c.value), c.text) << c.value;
  EXPECT_EQ(numTextTrim(0.5), ".5");
}

TEST(Text, ReadNumberIsForgiving) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  42", 42},  {"12.5abc", 12.5}, {"abc", 0},        {"", 0},   {"-.5", -0.5},
      {"1E3", 1000}, {"+7", 7},         {" 9600,N", 9600}, {"3.", 3}, {"1E", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << c.text;
}

// Up to 15 digits are read as a whole number; longer ones, and exponents, by the full reader.
// Either way the value is the nearest double, exactly as the full reader gives it.
TEST(Text, ReadNumberOfAnyLengthIsTheNearestDouble) {
  for (const char* text :
       {"3905.92", "-07630.49", "123456789012345", "1234567890123456789", "-99999999999999999999.5",
        ".000000000000000012345", "0.1", "4.35D2", "+2.5e-3"}) {
    std::string standard = text;
    std::replace(standard.begin(), standard.end(), 'D', 'E');
    EXPECT_EQ(readNumber(text), std::strtod(standard.c_str(), nullptr)) << text;
  }
}

TEST(Text, ShortTextKeepsWhatFitsAndCutsTheRest) {
  ShortText<5> text("AB");
  text.append("CDEFG").append("H");
  EXPECT_EQ(text, "ABCDE");
  EXPECT_EQ(text.size(), 5u);
  setMid(text, 4, "xyz");
  EXPECT_EQ(text, "ABCxy");
  EXPECT_EQ(mid(text, 2, 2), "BC");
  EXPECT_TRUE(ShortText<3>().empty());
}

// The eight-at-a-time marking agrees with marking byte by byte, for texts of every length with
// control bytes anywhere, the bytes next to them (31, 32, 126, 128, 255) among them.
TEST(Text, ControlBytesAreMarkedWhereverTheyStand) {
  std::srand(24);
  const char near[] = {
      0, 9, 10, 13, 26, 31, 32, 126, 127, static_cast<char>(128), static_cast<char>(255), 'A'};
  for (int round = 0; round < 5000; ++round) {
    std::string text(static_cast<std::size_t>(std::rand() % 40), 'x');
    for (char& c : text)
      c = std::rand() % 3 == 0 ? near[std::rand() % sizeof near] : static_cast<char>(std::rand());
    std::string expected = text;
    for (char& c : expected) {
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 || code == 127) c = '~';
    }
    EXPECT_EQ(markedControls(text), expected);
  }
}

}  // namespace
}  // namespace zeko
