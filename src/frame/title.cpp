// The title screen: the program's name in large outlined stroke letters, the version and the
// navigation warning in its yellow frame.
#include "frame/title.h"

#include <array>
#include <string>
#include <vector>

#include "console/utilities.h"

namespace zeko {

namespace {

// A corner in grid steps, not pixels: drawOutline multiplies by UNIT and adds the letter's place,
// so the letter shapes stay independent of the screen.
struct Point {
  double x, y;
};
using Outline = std::vector<Point>;

// Letter outlines on a 10 x 14 grid, y downwards; each outline is closed.
const std::array<std::vector<Outline>, 4> LETTERS = {{
    // Z
    {{{0, 0},
      {10, 0},
      {10, 2.5},
      {3.5, 11.5},
      {10, 11.5},
      {10, 14},
      {0, 14},
      {0, 11.5},
      {6.5, 2.5},
      {0, 2.5}}},
    // E
    {{{0, 0},
      {10, 0},
      {10, 2.5},
      {2.5, 2.5},
      {2.5, 5.75},
      {8, 5.75},
      {8, 8.25},
      {2.5, 8.25},
      {2.5, 11.5},
      {10, 11.5},
      {10, 14},
      {0, 14}}},
    // K
    {{{0, 0},
      {2.5, 0},
      {2.5, 5.5},
      {7, 0},
      {10, 0},
      {4.5, 7},
      {10, 14},
      {7, 14},
      {2.5, 8.5},
      {2.5, 14},
      {0, 14}}},
    // O
    {{{2.5, 0}, {7.5, 0}, {10, 2.5}, {10, 11.5}, {7.5, 14}, {2.5, 14}, {0, 11.5}, {0, 2.5}},
     {{3.5, 2.5},
      {6.5, 2.5},
      {7.5, 3.5},
      {7.5, 10.5},
      {6.5, 11.5},
      {3.5, 11.5},
      {2.5, 10.5},
      {2.5, 3.5}}},
}};

constexpr double UNIT = 9;  // pixels per grid step
// A letter is 10 * UNIT = 90 pixels wide, so a step of 120 leaves 30 between letters; the fourth
// starts at 95 + 3 * 120 = 455 and ends at 545.
constexpr double LETTER_STEP = 120;
constexpr double LEFT_X = 95;
constexpr double TOP_Y = 40;

// Offset moves the outline right and down by the same amount before yScale squeezes the whole
// height, the top margin included.
void drawOutline(State& s, const Outline& outline, double left, double offset, int colour) {
  const double yScale = s.geometry.yScale;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& a = outline[i];
    // The remainder joins the last corner back to the first, so the table need not repeat it.
    const Point& b = outline[(i + 1) % outline.size()];
    s.platform.screen.line(static_cast<int>(left + a.x * UNIT + offset),
                           static_cast<int>((TOP_Y + a.y * UNIT + offset) * yScale),
                           static_cast<int>(left + b.x * UNIT + offset),
                           static_cast<int>((TOP_Y + b.y * UNIT + offset) * yScale), colour);
  }
}

}  // namespace

void showTitleScreen(State& s) {
  Screen& screen = s.platform.screen;
  for (std::size_t letter = 0; letter < LETTERS.size(); ++letter) {
    const double left = LEFT_X + static_cast<double>(letter) * LETTER_STEP;
    for (const Outline& outline : LETTERS[letter]) {
      // The copy in colour 4, three units right and down, goes first so that the one in colour 12
      // stays on top where their lines cross.
      drawOutline(s, outline, left, 3, 4);
      drawOutline(s, outline, left, 0, 12);
    }
  }
  screen.colour(15, 0);
  printAt(s, 16, 12, std::string("HAM Radio Version ") + VERSION_TEXT);
  printAt(s, 18, 12, "*** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***");
  const int rowHeight = s.geometry.rowHeight;
  // The 58 characters of the warning fill columns 12 to 69, pixels 88 to 551, so the frame from 82
  // to 557 clears them by 6 on each side.
  screen.box(11 * 8 - 6, 17 * rowHeight - 3, 69 * 8 + 5, 18 * rowHeight + 2, 14);
}

}  // namespace zeko
