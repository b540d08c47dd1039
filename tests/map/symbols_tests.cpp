// The station symbols: a few pixels of each drawing, the centre dot and its colour on the
// tinted background, and the reviewed picture of all of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/png.h"
#include "map/symbols.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// Each symbol is drawn around one fixed centre on a fresh TestStation and a few pixels are read
// back; a last test draws all of them into one grid and compares it with a stored picture. A probe
// is an offset from the centre (X, Y) with the colour expected there. C is the colour handed to
// drawSymbol, so in the table 10 is a stroke, 15 the centre dot at dx 1, and 0 a gap.
constexpr int X = 100, Y = 100, C = 10;

// Offsets from the symbol's centre in screen pixels; dy grows downwards, so dy -8 lies above the
// centre.
struct Probe {
  int dx, dy, colour;
};
struct SymbolCase {
  char symbol;
  std::vector<Probe> probes;
};

TEST(Symbols, EachDrawingLightsItsStrokesAndLeavesItsGaps) {
  const SymbolCase cases[] = {
      {'@', {{2, 0, C}, {11, 0, C}, {1, 0, 15}, {0, 0, C}}},
      {'\'', {{0, -8, C}, {3, 1, C}, {6, -3, 0}}},
      {'[', {{6, 0, C}, {3, 3, C}, {8, 0, 0}}},
      {'o', {{8, 0, C}, {4, 0, 0}, {1, 0, 15}}},
      {'#', {{0, -6, C}, {2, 1, C}, {7, -4, 0}}},
      {'!', {{-6, 0, C}, {-3, 0, 0}, {1, 4, C}, {6, -4, C}, {4, 0, 0}}},
      {':', {{-14, -1, 12}, {1, -15, 6}, {0, -6, 4}, {-9, -8, 6}, {1, 0, 15}}},
      {'&', {{8, 0, C}, {0, -6, C}, {0, 6, C}, {3, 0, 0}}},
      {')', {{0, -6, C}, {0, 6, 0}}},
      {'}', {{5, 0, C}, {0, -4, C}, {4, -3, C}, {4, -5, 0}}},
      {',', {{-5, 3, C}, {4, -3, C}, {-3, -3, 0}}},
      {'+', {{0, -4, C}, {6, 0, C}, {5, 4, 0}}},
      {'.', {{3, 3, C}, {-3, 3, C}, {3, 0, 0}}},
      {']', {{6, 0, C}, {3, 3, C}, {3, 0, 0}}},
      {'x', {{3, 0, C}, {7, 4, 0}}},
      {'/', {{3, 0, C}, {6, 0, 0}}},
      {';', {{0, -10, C}, {5, 0, C}, {-5, 0, C}, {0, -5, 0}}},
      {'-', {{0, -8, C}, {5, 1, C}, {0, 2, 0}}},
      {'=', {{-7, 1, C}, {-1, 4, C}, {0, 6, 0}}},
      {'~', {{-7, 4, C}, {4, -7, C}, {-1, -2, C}, {-4, -2, 0}}},
      {'\\', {{0, 3, C}, {7, 5, C}, {6, -3, 0}}},
      {'(', {{0, 6, C}, {0, -6, 0}}},
      {'>', {{4, -2, C}, {-1, 4, C}, {-7, 1, C}}},
      {'_', {{5, 0, C}, {9, 0, 0}}},
      {'%', {{4, -3, C}, {8, 3, C}, {-1, 0, 15}}},
      {'Y', {{0, -3, C}, {2, 4, C}, {-6, 2, 0}}},
      {'z', {{0, -5, C}, {5, 1, C}, {0, 5, C}, {0, -2, 0}}},
      {'*', {{3, 3, C}, {6, 0, C}, {0, -6, C}, {3, -1, 0}}},
      {'`', {{30, 0, C}, {-30, 8, C}, {40, 8, C}, {0, 12, 0}}},
      {'A', {{1, 0, 15}, {-1, 0, 15}, {0, 0, 0}, {3, 0, 0}}},  // unknown: just the dot
  };
  for (const SymbolCase& c : cases) {
    // A new station for each symbol keeps strokes of the previous one from satisfying a probe.
    TestStation t;
    drawSymbol(t.s, c.symbol, X, Y, C);
    for (const Probe& p : c.probes)
      EXPECT_EQ(t.screen.point(X + p.dx, Y + p.dy), p.colour)
          << "'" << c.symbol << "' at " << p.dx << "," << p.dy;
  }
}

TEST(Symbols, GridSquareSymbolsDrawNothingNotEvenTheDot) {
  for (char symbol : {'?', 'G'}) {
    TestStation t;
    drawSymbol(t.s, symbol, X, Y, C);
    // The sweep covers 41 x 41 pixels around the centre; ASSERT ends the test at the first lit
    // one.
    for (int dy = -20; dy <= 20; ++dy)
      for (int dx = -20; dx <= 20; ++dx) ASSERT_EQ(t.screen.point(X + dx, Y + dy), 0) << symbol;
  }
}

TEST(Symbols, TheCentreDotTurnsRedOnTheTintedBackground) {
  TestStation t;
  // With 8 here the pixel at dx 1 reads 4, where the table above expects 15 for the same symbol;
  // the ring keeps the colour passed in.
  t.s.settings.foregroundColour = 8;
  drawSymbol(t.s, 'o', X, Y, C);
  EXPECT_EQ(t.screen.point(X + 1, Y), 4);
  EXPECT_EQ(t.screen.point(X + 8, Y), C);
}

// Every symbol in a grid, labelled with its character. Set ZEKO_UPDATE_GOLDEN to write the
// picture anew, then look at it before committing it.
TEST(Symbols, AllSymbolsMatchTheReviewedPicture) {
  TestStation t;
  t.loadFonts();
  // The order fixes each symbol's place in the picture, so inserting one moves all that follow and
  // the stored picture no longer matches.
  const std::string symbols = "@'[o#!:&)},+.]x/;-=~\\(>_%Yz*`";
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    // Index 10, the comma, gives column 2 and row 1: its label goes to text row 7, column 22, and
    // the symbol to (205, 137).
    const int column = static_cast<int>(i % 8), row = static_cast<int>(i / 8);
    t.screen.locate(row * 6 + 1, column * 10 + 2);
    t.screen.print(std::string(1, symbols[i]));
    drawSymbol(t.s, symbols[i], 45 + 80 * column, 50 + 87 * row, 10);
  }
  const std::string golden = std::string(ZEKO_SOURCE_DIR) + "/tests/map/golden/symbols.png";
  // Writing comes before reading, so an update run compares the screen with the picture it has
  // just written.
  if (std::getenv("ZEKO_UPDATE_GOLDEN")) writePng(t.screen, golden);
  const PngPicture picture = readPng(golden);
  // The sizes must agree before the loop, which uses the picture's width and height to address the
  // screen too.
  ASSERT_EQ(picture.width, Screen::WIDTH);
  ASSERT_EQ(picture.height, t.screen.height());
  int differ = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      differ +=
          picture.colours[static_cast<std::size_t>(y * picture.width + x)] != t.screen.point(x, y);
  EXPECT_EQ(differ, 0) << "pixels differ from " << golden;
}

}  // namespace
}  // namespace zeko
