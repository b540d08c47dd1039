// The text grid over the framebuffer: opaque cells in the text colours, the shadow, control
// characters shown as glyphs, wrapping at column 80 and scrolling rows 1-24 under a fixed row 25.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/font.h"
#include "platform/error.h"
#include "platform/screen.h"

namespace zeko {
namespace {

class TextGrid : public ::testing::Test {
 protected:
  // No mode is set here, so tests that never call setMode rely on the screen starting in 640x350
  // with 14 pixel lines to a row, as their 24 * 14 and 640 * 350 assume.
  void SetUp() override { loadScreenFonts(screen); }

  // The colours of a cell's pixels, as a count of each.
  std::array<int, 16> cellColours(int row, int col) const {
    // Indexed by colour number. Rows and columns count from 1, so with 14-line rows cell (3, 10)
    // covers y 28 to 41 and x 72 to 79. The cell must lie on the grid: point() gives -1 below the
    // picture, which would index outside the array.
    std::array<int, 16> counts{};
    const int h = screen.rowHeight();
    for (int y = (row - 1) * h; y < row * h; ++y) {
      for (int x = (col - 1) * 8; x < col * 8; ++x) ++counts[screen.point(x, y)];
    }
    return counts;
  }
  std::string rowStart(int row, int length) const { return screen.rowText(row).substr(0, length); }

  Screen screen;
};

TEST_F(TextGrid, CellsAreOpaqueInTheTextColoursOnBothGeometries) {
  for (VideoMode mode : {VideoMode::EGA_640X350, VideoMode::CGA_640X200_16}) {
    screen.setMode(mode);
    const int h = screen.rowHeight();
    // Colour 4 is neither of the text colours, so a pixel of it left in a printed cell means the
    // cell let the picture through, and a pixel missing from a neighbour means the print spilled
    // over.
    screen.fillBox(0, 0, 639, screen.height() - 1, 4);
    screen.colour(14, 1);
    screen.locate(3, 10);
    screen.print("A ");

    const auto letter = cellColours(3, 10);
    EXPECT_GT(letter[14], 0);
    EXPECT_GT(letter[1], 0);
    // Both colours together must account for every pixel of the cell: 8 * 14 = 112 in the EGA
    // mode, 8 * 8 = 64 in the CGA one.
    EXPECT_EQ(letter[14] + letter[1], 8 * h) << "nothing of the picture below shows through";
    // A blank is a drawn cell too: it paints the full background instead of skipping.
    EXPECT_EQ(cellColours(3, 11)[1], 8 * h);
    EXPECT_EQ(cellColours(3, 12)[4], 8 * h) << "the next cell is untouched";
    EXPECT_EQ(cellColours(2, 10)[4], 8 * h);
    EXPECT_EQ(cellColours(4, 10)[4], 8 * h);

    EXPECT_EQ(screen.charAt(3, 10), 'A');
    EXPECT_EQ(screen.foregroundAt(3, 10), 14);
    EXPECT_EQ(screen.backgroundAt(3, 10), 1);
    EXPECT_EQ(screen.charAt(3, 11), ' ');
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorCol(), 12);
  }
}

// Text and graphics in the order they were drawn, whenever the picture is looked at: a line
// over text shows on it, text printed over the line hides it, and a cell printed twice shows
// the second text only, also after the rows have scrolled.
TEST_F(TextGrid, TextAndGraphicsKeepThePaintersOrder) {
  const int h = screen.rowHeight();
  screen.colour(14, 1);
  screen.locate(23, 1);
  screen.print("AB");
  screen.line(0, 22 * h + 3, 639, 22 * h + 3, 12);
  screen.locate(23, 2);
  screen.print("C");
  EXPECT_EQ(screen.point(2, 22 * h + 3), 12) << "the line drawn over A";
  EXPECT_EQ(cellColours(23, 2)[12], 0) << "C printed over the line";
  EXPECT_EQ(cellColours(23, 3)[12], 8) << "one row of the line beside the text";

  // The reference screen prints each cell's final text only, without the B and the junk. If
  // overprinted text left any trace, the two pictures would differ.
  Screen once;
  loadScreenFonts(once);
  once.colour(14, 1);
  once.locate(23, 1);
  once.print("A");
  once.line(0, 22 * h + 3, 639, 22 * h + 3, 12);
  once.locate(23, 2);
  once.print("C");
  screen.locate(24, 1);
  screen.print("junk");
  screen.locate(24, 1);
  screen.print("    ");
  once.locate(24, 1);
  once.print("    ");
  // The cursor is on row 24 here, so this line end scrolls rows 1 to 24 while cells may still be
  // waiting to be drawn.
  screen.printLine();
  once.printLine();
  EXPECT_TRUE(std::equal(screen.pixels(), screen.pixels() + 640 * 350, once.pixels()))
      << "the same picture after the scroll";
  // One row up is 14 pixel lines: 311 becomes 297, which is 21 * 14 + 3.
  EXPECT_EQ(screen.point(2, 21 * h + 3), 12) << "the line went up with its row";
  screen.locate(10, 10);
  screen.print("X");
  // Cell (10, 10) covers x 72 to 79 and y 126 to 139. The circle around (76, 133) with radius 3
  // reaches x 79, the last column of the cell, and the point below is its top left corner.
  screen.circle(76, 9 * h + 7, 3, 13);
  screen.pset(72, 9 * h, 13);
  EXPECT_EQ(screen.point(79, 9 * h + 7), 13) << "the circle drawn over X";
  EXPECT_EQ(screen.point(72, 9 * h), 13) << "the point drawn over X";
}

// Cells become pixels late, and a graphic draws out only the pixel lines of the cells under it
// (or drops those it paints over whole): a long random run of text, scrolling and every kind of
// graphic must leave the very picture of a screen that draws every cell as it is printed.
TEST(PendingCells, DrawnLateTheyGiveThePictureOfCellsDrawnAtOnce) {
  for (VideoMode mode : {VideoMode::EGA_640X350, VideoMode::CGA_640X200_16}) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      Screen late;
      Screen atOnce;
      for (Screen* screen : {&late, &atOnce}) {
        // The fonts are loaded before the mode is chosen, so what is loaded has to serve rows of
        // 14 and of 8 pixel lines alike.
        loadScreenFonts(*screen);
        screen->setMode(mode);
      }
      // A fixed seed for each round makes a failing picture repeatable; the failure message names
      // the mode and the seed.
      std::mt19937 random(seed);
      const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
      };
      const int h = late.height();
      for (int step = 0; step < 400; ++step) {
        // Everything random is drawn once per step, before the loop over the two screens, so both
        // get the same call with the same arguments. A pick inside that loop would make them
        // differ for no fault of the drawing.
        const int kind = pick(0, 11);
        const int colour = pick(0, 15);
        const int other = pick(0, 15);
        const std::uint16_t style = pick(0, 2) ? Screen::SOLID : 0xCCCC;
        // Coordinates mostly on screen, now and then past an edge, and often on the edges of
        // cells or on the same few pixel lines of the bottom rows, where graphics meet again.
        const auto pickX = [&] {
          // The second form gives the first pixel of a cell or the last pixel of the one before
          // it, such as 16 or 15; its extremes, -1 and 640, lie just off the screen.
          return pick(0, 1) ? pick(-20, 660) : pick(0, 80) * 8 - pick(0, 1);
        };
        const auto pickY = [&] {
          return pick(0, 1) ? pick(-10, h + 10) : pick(20, 24) * late.rowHeight() + pick(0, 2) * 3;
        };
        const int x1 = pickX(), y1 = pickY();
        const int x2 = pickX(), y2 = pickY();
        // Row 26 and column 81 lie one past the grid and are clamped by locate. Starting this low,
        // with up to 90 characters, the text often wraps and scrolls.
        const int row = pick(18, 26), col = pick(1, 81);
        std::string text(static_cast<std::size_t>(pick(1, 90)), ' ');
        // The full byte range is wanted, since control characters are drawn as glyphs like the
        // others.
        for (char& c : text) c = static_cast<char>(pick(0, 255));
        for (Screen* screen : {&late, &atOnce}) {
          switch (kind) {
            case 0:
            case 1:
            case 2:
              screen->colour(colour, other);
              screen->locate(row, col);
              screen->print(text);
              break;
            case 3:
              // Printed wherever the last step left the cursor, so that line ends also come in the
              // middle of rows and right after wraps.
              screen->printLine(text.substr(0, 3));
              break;
            case 4:
              screen->line(x1, y1, x2, y1, colour, style);  // along the pixel lines of cells
              break;
            case 5:
              screen->line(x1, y1, x1, y2, colour, style);  // down through cells
              break;
            case 6:
              screen->line(x1, y1, x2, y2, colour, style);
              break;
            case 7:
              screen->box(x1, y1, x2, y2, colour, style);
              break;
            case 8:
              // The remainder keeps the sign of x2 and y2, so the second corner can lie left of or
              // above the first: x2 = -20 gives x1 - 20.
              screen->fillBox(x1, y1, x1 + x2 % 30, y1 + y2 % 30, colour);
              break;
            case 9:
              // The radius may be zero or negative here as well; what counts is that both screens
              // treat it alike.
              screen->circle(x1, y1, x2 % 30, colour);
              break;
            case 10:
              screen->pset(x1, y1, colour);
              break;
            case 11:
              // The test on y2 thins out the fills, which could otherwise cover much of the
              // picture and hide differences. Since y2 is shared, both screens fill or skip
              // together.
              if (y2 % 8 == 0) screen->paint(x1, y1, colour, other);
              break;
          }
        }
        // Asking for the pixels makes this screen draw out its waiting cells after every step. The
        // other one must not be asked before the end, or its cells would no longer pile up and the
        // comparison would prove little.
        atOnce.pixels();
      }
      ASSERT_TRUE(std::equal(late.pixels(), late.pixels() + 640 * h, atOnce.pixels()))
          << "mode " << static_cast<int>(mode) << " seed " << seed;
    }
  }
}

TEST_F(TextGrid, GlyphPixelsFollowTheFontRows) {
  screen.locate(25, 80);
  screen.print("\xDC");  // lower half block
  const int top = 24 * 14;
  for (int y = 0; y < 14; ++y) {
    for (int x = 632; x < 640; ++x) {
      EXPECT_EQ(screen.point(x, top + y), y < 7 ? 0 : 15) << "row " << y << " x " << x;
    }
  }
}

TEST_F(TextGrid, ControlCharactersAreShownNotObeyed) {
  screen.locate(5, 1);
  // The literal is split because a b right after \x1b would be read as another hex digit. Eight
  // characters are printed, which puts the cursor on column 9.
  screen.print(
      "a\r\n\x07\x08\t\x1b"
      "b");
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorCol(), 9);
  // The shadow keeps the character codes as they were printed; only cp437ToUtf8 turns them into
  // the signs shown.
  EXPECT_EQ(rowStart(5, 8),
            "a\r\n\x07\x08\t\x1b"
            "b");
  EXPECT_GT(cellColours(5, 2)[15], 0) << "carriage return has a glyph (note sign)";
  EXPECT_EQ(cp437ToUtf8(screen.rowText(5).substr(0, 3)), "a\u266A\u25D9");
}

TEST_F(TextGrid, TextPastColumn80WrapsToTheNextRow) {
  screen.locate(5, 78);
  screen.print("ABCDE");
  // Columns 78 to 80 take ABC, and index 77 of the row text is column 78. D and E then fill
  // columns 1 and 2 of the next row.
  EXPECT_EQ(screen.rowText(5).substr(77), "ABC");
  EXPECT_EQ(rowStart(6, 2), "DE");
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorCol(), 3);

  // A full row ends with the cursor still on it, and a line end then moves one row only.
  screen.locate(8, 1);
  screen.print(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 8);
  EXPECT_EQ(screen.cursorCol(), 80);
  screen.printLine();
  EXPECT_EQ(screen.cursorRow(), 9);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST_F(TextGrid, EightyCharactersOnRow25ScrollNothing) {
  screen.locate(1, 1);
  screen.print("top");
  screen.locate(25, 1);
  // The wrap waits for a character that needs it. If the 80th character wrapped at once, row 25
  // would scroll the rows above it and "top" would be lost.
  screen.print(std::string(80, '-'));
  EXPECT_EQ(rowStart(1, 3), "top");
  EXPECT_EQ(screen.rowText(25), std::string(80, '-'));
}

class Scrolling : public TextGrid {
 protected:
  void SetUp() override {
    TextGrid::SetUp();
    for (int r = 1; r <= 25; ++r) {
      screen.locate(r, 1);
      // The colours run from 1 to 15, never the background 0, and two neighbouring rows always
      // differ (row 14 has 15, row 15 has 1), so a row that moved by the wrong amount shows in the
      // pixels.
      screen.colour(r % 15 + 1, 0);
      screen.print("R" + std::to_string(r));
    }
    // A copy is needed because the pixels of the screen change with the scroll that the test then
    // makes.
    before.assign(screen.pixels(), screen.pixels() + 640 * 350);
  }
  // Pixel line y of the screen before the scroll.
  bool linesEqual(int yNow, int yBefore) const {
    return std::equal(screen.pixels() + yNow * 640, screen.pixels() + yNow * 640 + 640,
                      before.begin() + yBefore * 640);
  }
  // Checks everything except row 23, whose text each caller checks for itself. The old rows 2 to
  // 23 must now be rows 1 to 22, row 24 must be blank and row 25 untouched. A failing ASSERT
  // leaves only this helper, so the caller's own checks still run.
  void expectScrolledOnce() {
    // The blank after R2 tells it from R20 to R25.
    EXPECT_EQ(rowStart(1, 3), "R2 ");
    EXPECT_EQ(rowStart(22, 3), "R23");
    EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
    EXPECT_EQ(rowStart(25, 3), "R25");
    // Row 2 was printed in colour 3 and is now row 1.
    EXPECT_EQ(screen.foregroundAt(1, 1), 2 % 15 + 1) << "the shadow colours move with the text";
    for (int y = 0; y < 22 * 14; ++y) ASSERT_TRUE(linesEqual(y, y + 14)) << "pixel line " << y;
    for (int y = 23 * 14; y < 24 * 14; ++y) {
      for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.point(x, y), 0);
    }
    for (int y = 24 * 14; y < 350; ++y) ASSERT_TRUE(linesEqual(y, y)) << "row 25 stays";
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorCol(), 1);
  }
  std::vector<std::uint8_t> before;
};

TEST_F(Scrolling, LineEndOnRow24ScrollsRows1To24) {
  screen.locate(24, 4);
  screen.printLine();
  expectScrolledOnce();
  EXPECT_EQ(rowStart(23, 3), "R24");
}

// From row 25 the cursor goes up to row 24, the line just cleared, and not back to row 25.
TEST_F(Scrolling, LineEndOnRow25ScrollsRows1To24AndKeepsRow25) {
  screen.locate(25, 4);
  screen.printLine();
  expectScrolledOnce();
  EXPECT_EQ(rowStart(23, 3), "R24");
}

TEST_F(Scrolling, WrapOnRow24Scrolls) {
  screen.locate(24, 80);
  // The first character still fits in column 80. The second forces the wrap, whose scroll carries
  // the first up to row 23 before the second lands on the cleared row 24.
  screen.print("!?");
  EXPECT_EQ(screen.charAt(23, 80), '!');
  EXPECT_EQ(screen.charAt(24, 1), '?');
  EXPECT_EQ(rowStart(25, 3), "R25");
  EXPECT_EQ(rowStart(1, 3), "R2 ");
}

TEST_F(TextGrid, LocateClampsToTheGrid) {
  struct Case {
    int row, col, wantRow, wantCol;
  } cases[] = {{0, 0, 1, 1}, {-5, 40, 1, 40}, {26, 81, 25, 80}, {12, 1000, 12, 80}, {7, 7, 7, 7}};
  for (const auto& c : cases) {
    screen.locate(c.row, c.col);
    EXPECT_EQ(screen.cursorRow(), c.wantRow) << c.row << "," << c.col;
    EXPECT_EQ(screen.cursorCol(), c.wantCol) << c.row << "," << c.col;
  }
}

TEST_F(TextGrid, ClsFillsWithTheBackgroundBlanksTheShadowAndHomes) {
  screen.locate(10, 10);
  screen.print("text");
  // Set after the text, so that cls has to use the colours now in force and not those of the cells
  // it clears.
  screen.colour(7, 1);
  screen.cls();
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 1);
  EXPECT_EQ(screen.rowText(10), std::string(80, ' '));
  EXPECT_EQ(screen.backgroundAt(10, 10), 1);
  for (int i = 0; i < 640 * 350; ++i) ASSERT_EQ(screen.pixels()[i], 1);
}

TEST_F(TextGrid, ChangesCountGoesUpWithEveryDrawing) {
  auto last = screen.changes();
  // Compares with the count at the previous call and then takes the new count as the base, so each
  // call judges only what was drawn since the last one.
  auto changed = [&] {
    const bool up = screen.changes() > last;
    last = screen.changes();
    return up;
  };
  screen.print("x");
  EXPECT_TRUE(changed());
  screen.printLine();
  EXPECT_TRUE(changed());
  screen.line(0, 0, 10, 10, 3);
  EXPECT_TRUE(changed());
  screen.circle(100, 100, 10, 3);
  EXPECT_TRUE(changed());
  // Starts at the centre of the circle just drawn and is bounded by its colour 3, so there is an
  // area to fill.
  screen.paint(100, 100, 2, 3);
  EXPECT_TRUE(changed());
  screen.cls();
  EXPECT_TRUE(changed());
  // Moving the cursor draws nothing, so the count must stand still.
  screen.locate(3, 3);
  EXPECT_FALSE(changed());
}

TEST(VideoModes, RefusedModesRaiseIllegalFunctionCall) {
  struct Case {
    bool refuseEga, refuseCga16;
    VideoMode mode;
    bool refused;
  } cases[] = {
      {false, false, VideoMode::EGA_640X350, false},
      {true, false, VideoMode::EGA_640X350, true},
      {true, false, VideoMode::CGA_640X200_16, false},
      {true, true, VideoMode::CGA_640X200_16, true},
      {true, true, VideoMode::CGA_640X200_2, false},
      {false, true, VideoMode::EGA_640X350, false},
  };
  for (const auto& c : cases) {
    Screen screen;
    // A new screen for each case keeps refusals from carrying over. Each flag blocks its own mode
    // only, and the two-colour mode is accepted even with both set.
    screen.refuseModes(c.refuseEga, c.refuseCga16);
    if (c.refused) {
      try {
        screen.setMode(c.mode);
        // Reached only if setMode did not throw; without it a mode wrongly accepted would pass
        // unnoticed.
        ADD_FAILURE() << "mode " << static_cast<int>(c.mode) << " accepted";
      } catch (const ZekoError& e) {
        EXPECT_EQ(e.number(), 5);
      }
    } else {
      EXPECT_NO_THROW(screen.setMode(c.mode));
      EXPECT_EQ(screen.mode(), c.mode);
    }
  }
}

TEST(VideoModes, GeometryOfEachMode) {
  struct Case {
    VideoMode mode;
    int height, rowHeight;
  } cases[] = {{VideoMode::EGA_640X350, 350, 14},
               {VideoMode::CGA_640X200_16, 200, 8},
               {VideoMode::CGA_640X200_2, 200, 8}};
  for (const auto& c : cases) {
    Screen screen;
    loadScreenFonts(screen);
    screen.setMode(c.mode);
    EXPECT_EQ(screen.height(), c.height);
    EXPECT_EQ(screen.rowHeight(), c.rowHeight);
    EXPECT_EQ(screen.point(639, c.height - 1), 0);
    // The first line below the picture reads as -1, which cannot be taken for a colour.
    EXPECT_EQ(screen.point(0, c.height), -1);
    screen.colour(15, 0);
    screen.locate(25, 1);
    screen.print("\xDB");  // full block: row 25 fills the last pixel lines exactly
    EXPECT_EQ(screen.point(0, c.height - 1), 15);
    EXPECT_EQ(screen.point(7, c.height - c.rowHeight), 15);
    // The line just above row 25, 335 or 191, must stay black, so the block neither starts early
    // nor is taller than its row.
    EXPECT_EQ(screen.point(0, c.height - c.rowHeight - 1), 0);
  }
}

TEST(VideoModes, TwoColourModeShowsEveryColourAsWhiteOnBlack) {
  Screen screen;
  loadScreenFonts(screen);
  screen.setMode(VideoMode::CGA_640X200_2);
  screen.pset(5, 5, 4);
  EXPECT_EQ(screen.point(5, 5), 15);
  screen.fillBox(10, 10, 20, 20, 0);
  EXPECT_EQ(screen.point(15, 15), 0);
  screen.colour(14, 1);
  screen.locate(2, 1);
  screen.print("\xDB ");
  EXPECT_EQ(screen.foregroundAt(2, 1), 15);
  EXPECT_EQ(screen.backgroundAt(2, 1), 0);
  // Rows have 8 lines here, so y 12 lies in row 2; x 3 is in the block and x 11 in the blank after
  // it.
  EXPECT_EQ(screen.point(3, 12), 15);
  EXPECT_EQ(screen.point(11, 12), 0);
  // A fill bounded by colour 14 stops at the white outline that colour became.
  screen.box(100, 100, 120, 120, 14);
  // The fill colour 2 turns white as well, so the inside reads 15, while a point beyond the box
  // still reads 0.
  screen.paint(110, 110, 2, 14);
  EXPECT_EQ(screen.point(110, 110), 15);
  EXPECT_EQ(screen.point(130, 130), 0);
}

}  // namespace
}  // namespace zeko
