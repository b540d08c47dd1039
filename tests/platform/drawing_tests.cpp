// The drawing primitives: styled lines and boxes, clipping at the edge however far off the
// coordinates are, circles that look round, arcs in the monitor's sense of angle, flood fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace zeko {
namespace {

// Figures are drawn on a blank Screen and read back pixel by pixel through lit, litRow and
// extentOf, or compared as whole pictures. Two slow but simple models supply expected pictures:
// wholeLine computes each step of a line before dropping what is off screen, and referencePaint
// floods with an explicit list. Elsewhere the expected values are pixel counts and positions
// worked out from the geometry. The sizes 640 and 350 written into many tests are those of a
// Screen whose mode has not been set.
constexpr double PI = std::numbers::pi;

struct Pixel {
  int x, y;
};

// Every pixel of a colour.
std::vector<Pixel> lit(const Screen& screen, int colour) {
  std::vector<Pixel> found;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < Screen::WIDTH; ++x) {
      if (screen.point(x, y) == colour) found.push_back({x, y});
    }
  }
  return found;
}

// Both ends are included and any colour other than 0 counts as lit. A column off the screen would
// show as '#' too, since point returns -1 there.
std::string litRow(const Screen& screen, int y, int from, int to) {
  std::string dots;
  for (int x = from; x <= to; ++x) dots += screen.point(x, y) ? '#' : '.';
  return dots;
}

// 0x003F is ten 0 bits followed by six 1 bits, so a line from x 0 is dark at 0..9 and lit at
// 10..15, then repeats. Drawn from 31 down to 0 the pattern starts at the right: 31..22 dark,
// 21..16 lit.
TEST(Lines, StylePatternRunsTopBitFirstFromTheStartPoint) {
  struct Case {
    std::uint16_t style;
    int x1, x2;
    const char* row;  // x = 0..31
  } cases[] = {
      {0x003F, 0, 31, "..........######..........######"},
      {0x003F, 31, 0, "######..........######.........."},
      {0xAAAA, 0, 31, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},
      {0xF000, 0, 19, "####............####............"},
      {Screen::SOLID, 3, 28, "...##########################..."},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.line(c.x1, 10, c.x2, 10, 7, c.style);
    EXPECT_EQ(litRow(screen, 10, 0, 31), c.row) << std::hex << c.style << " from " << c.x1;
  }
}

TEST(Lines, StyleCountsPixelsAlongSteepAndDiagonalLines) {
  Screen screen;
  screen.line(100, 0, 100, 31, 7, 0x003F);
  screen.line(200, 0, 231, 31, 7, 0x003F);
  for (int i = 0; i < 32; ++i) {
    // Ten dark pixels, then six lit ones. The diagonal uses up one bit per pixel, not per unit of
    // length, so it shows the same rhythm as the vertical line.
    const int want = i % 16 >= 10 ? 7 : 0;
    EXPECT_EQ(screen.point(100, i), want) << i;
    EXPECT_EQ(screen.point(200 + i, i), want) << i;
  }
}

TEST(Lines, IncludeBothEndsAndMatchTheirReverse) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {
      {10, 10, 50, 27}, {50, 300, 3, 2}, {600, 5, 600, 340}, {7, 9, 7, 9}, {0, 0, 639, 349}};
  for (const auto& c : cases) {
    Screen forward, backward;
    forward.line(c.x1, c.y1, c.x2, c.y2, 9);
    backward.line(c.x2, c.y2, c.x1, c.y1, 9);
    const auto pixels = lit(forward, 9);
    EXPECT_EQ(forward.point(c.x1, c.y1), 9);
    EXPECT_EQ(forward.point(c.x2, c.y2), 9);
    // One pixel per step along the longer axis, plus the start: 10,10 to 50,27 has 41 pixels, and
    // a line from a point to itself has one.
    EXPECT_EQ(pixels.size(),
              static_cast<std::size_t>(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1));
    // Equal pictures in both directions mean that a step falling halfway between two pixels must
    // round the same way whichever end comes first.
    EXPECT_TRUE(std::equal(forward.pixels(), forward.pixels() + 640 * 350, backward.pixels()))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    // Each pixel lies within half a pixel of the ideal line, measured along the minor axis.
    const double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    for (const auto& p : pixels) {
      // The single-point line has dx and dy both 0 and enters neither branch, which avoids a
      // division by zero. The 1e-9 absorbs floating-point error on exact halves.
      if (std::abs(dx) >= std::abs(dy) && dx != 0) {
        EXPECT_LE(std::abs(c.y1 + dy * (p.x - c.x1) / dx - p.y), 0.5 + 1e-9);
      } else if (dy != 0) {
        EXPECT_LE(std::abs(c.x1 + dx * (p.y - c.y1) / dy - p.x), 0.5 + 1e-9);
      }
    }
  }
}

// The pixels of a whole line, step by step from the end with the smaller major coordinate,
// the style counted from (x1, y1): what the on-screen part of a clipped line must show.
std::vector<Pixel> wholeLine(int x1, int y1, int x2, int y2, std::uint16_t style) {
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  // Walking from the end with the smaller major coordinate makes halves round alike for a line and
  // its reverse.
  const bool reversed = xMajor ? x2 < x1 : y2 < y1;
  const int ax = reversed ? x2 : x1, ay = reversed ? y2 : y1;
  const int bx = reversed ? x1 : x2, by = reversed ? y1 : y2;
  // n is the number of steps along the major axis, m the distance covered along the minor axis,
  // and s the direction of that movement.
  const long n = xMajor ? bx - ax : by - ay;
  const long m = std::abs(xMajor ? by - ay : bx - ax);
  const int s = (xMajor ? by >= ay : bx >= ax) ? 1 : -1;
  std::vector<Pixel> pixels;
  for (long i = 0; i <= n; ++i) {
    // The walk may start at the far end, but the style counts from (x1, y1), so a reversed walk
    // takes its bits from n downwards.
    const long bit = reversed ? n - i : i;
    if (!((style >> (15 - bit % 16)) & 1)) continue;
    // Rounds i * m / n to the nearest whole number, halves up. With n 4 and m 2, k runs 0, 1, 1,
    // 2, 2. A single point has n 0 and must not reach the division.
    const long k = n == 0 ? 0 : (2 * i * m + n) / (2 * n);
    const int x = static_cast<int>(xMajor ? ax + i : ax + s * k);
    const int y = static_cast<int>(xMajor ? ay + s * k : ay + i);
    // Pixels are dropped only after their position and style bit are known, so cutting the line at
    // the edge shifts neither.
    if (x >= 0 && x < 640 && y >= 0 && y < 350) pixels.push_back({x, y});
  }
  return pixels;
}

// The lines start and end off screen, so the pattern is already under way at the edge. From x -5
// with 0x3333 the pixel at x 0 takes the sixth bit: it is dark, 1 and 2 are lit, 3 and 4 dark.
TEST(Clipping, ClippedLinesKeepTheirPixelsAndStyle) {
  struct Case {
    int x1, y1, x2, y2;
    std::uint16_t style;
  } cases[] = {
      {-300, -50, 900, 400, Screen::SOLID}, {-640, 700, 1279, -350, 0x0F0F},
      {700, 10, -600, 340, 0x003F},         {320, -350, 321, 699, 0xCCCC},
      {-5, 175, 644, 175, 0x3333},          {-2000, -1999, 2000, 2001, 0x00FF},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.line(c.x1, c.y1, c.x2, c.y2, 12, c.style);
    Screen expected;
    for (const auto& p : wholeLine(c.x1, c.y1, c.x2, c.y2, c.style)) expected.pset(p.x, p.y, 12);
    // Without this, two blank screens would count as a match.
    EXPECT_FALSE(lit(expected, 12).empty());
    EXPECT_TRUE(std::equal(screen.pixels(), screen.pixels() + 640 * 350, expected.pixels()))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(Clipping, FarOffCoordinatesDrawOnlyWhatIsOnScreen) {
  Screen screen;
  // The ends are 2^32 - 1 apart, more than an int can hold, so the length has to be worked out in
  // a wider type.
  screen.line(INT_MIN, 175, INT_MAX, 175, 5);
  EXPECT_EQ(lit(screen, 5).size(), 640u);
  screen.cls();
  // Has slope 1 through the origin, so it must light (0, 0) to (349, 349), one pixel in each row.
  screen.line(-1000000, -1000000, 1000000, 1000000, 5);
  const auto diagonal = lit(screen, 5);
  ASSERT_EQ(diagonal.size(), 350u);
  for (const auto& p : diagonal) EXPECT_EQ(p.x, p.y);

  // Nothing of these reaches the screen; none may write outside it or take long.
  screen.cls();
  screen.line(INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, 5);
  screen.line(-10, -10, -10, 10000, 5);
  screen.line(700, -3, 5000, 200, 5);
  screen.line(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 5);
  // All four sides lie outside the screen; an outline must not be pulled in to the edges when it
  // is clipped.
  screen.box(-20, -20, 660, 370, 5);
  screen.pset(-1, 0, 5);
  screen.pset(640, 0, 5);
  screen.pset(0, 350, 5);
  screen.circle(1e9, 1e9, 5, 5);
  // The centre is on screen but the outline is far beyond it, so testing the centre alone would
  // not be enough. The NaN centre below fails every ordered comparison, which a range check has to
  // allow for.
  screen.circle(320, 175, 1e12, 5);
  screen.circle(NAN, 175, 5, 5);
  screen.arc(-1e300, 0, 5e299, 5, 0, 1);
  screen.paint(-1, 5, 5, 5);
  EXPECT_TRUE(lit(screen, 5).empty());
  // Off the screen point gives -1, which cannot be confused with background 0.
  EXPECT_EQ(screen.point(-1, 0), -1);
  EXPECT_EQ(screen.point(0, 350), -1);

  screen.line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5);
  EXPECT_EQ(lit(screen, 5).size(), 350u);
  screen.fillBox(-100000, -100000, 100000, 100000, 6);
  EXPECT_EQ(lit(screen, 6).size(), 640u * 350u);
}

TEST(Boxes, OutlineAndFillIncludeTheirCorners) {
  Screen screen;
  // The corners come in reverse order, right before left and bottom before top. The box spans 21
  // columns and 6 rows: two full rows, plus two columns of the 4 rows between them, make 50
  // pixels.
  screen.box(30, 20, 10, 15, 3, Screen::SOLID);
  screen.fillBox(100, 50, 110, 55, 4);
  EXPECT_EQ(lit(screen, 3).size(), 2u * 21 + 2u * 4);
  EXPECT_EQ(screen.point(10, 15), 3);
  EXPECT_EQ(screen.point(30, 20), 3);
  EXPECT_EQ(screen.point(20, 17), 0) << "the outline stays hollow";
  EXPECT_EQ(lit(screen, 4).size(), 11u * 6);
  EXPECT_EQ(screen.point(100, 50), 4);
  EXPECT_EQ(screen.point(110, 55), 4);
  EXPECT_EQ(screen.point(111, 55), 0);
}

TEST(Boxes, StyledOutlineDashesEachSide) {
  Screen screen;
  // Each side starts the pattern afresh. The left side runs down from y 0, so its pixel 10 is the
  // first lit one and falls on the bottom row at x 0, where the bottom side itself is dark; pixel
  // 5 is still in the gap.
  screen.box(0, 0, 31, 10, 7, 0x003F);
  EXPECT_EQ(litRow(screen, 0, 0, 31), "..........######..........######");
  EXPECT_EQ(litRow(screen, 10, 0, 31), "#.........######..........######")
      << "the bottom side's pattern, and the left side's pixel 10";
  EXPECT_EQ(screen.point(0, 5), 0);
}

// The limits start inverted so that the first pixel sets all four; for an empty list left stays
// greater than right.
struct Extent {
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};

Extent extentOf(const std::vector<Pixel>& pixels) {
  Extent e;
  for (const auto& p : pixels) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.top = std::min(e.top, p.y);
    e.bottom = std::max(e.bottom, p.y);
  }
  return e;
}

// The radius counts in pixels across the screen and is multiplied by the aspect going up and down:
// radius 100 reaches 72.9 rows in the 350-line mode and 41.7 in the 200-line modes. The tolerance
// of 0.51 leaves room for rounding to a whole row.
TEST(Circles, VerticalRadiusFollowsThePixelAspect) {
  struct Case {
    VideoMode mode;
    double radius;
    double aspect;
  } cases[] = {
      {VideoMode::EGA_640X350, 100, 0.729},   {VideoMode::EGA_640X350, 8, 0.729},
      {VideoMode::EGA_640X350, 196, 0.729},   {VideoMode::CGA_640X200_16, 100, 0.417},
      {VideoMode::CGA_640X200_16, 20, 0.417}, {VideoMode::CGA_640X200_2, 50, 0.417},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.setMode(c.mode);
    EXPECT_NEAR(screen.aspect(), c.aspect, 0.001);
    const int cy = screen.height() / 2;
    screen.circle(320, cy, c.radius, 10);
    // In the two-colour mode a circle drawn in colour 10 reads back as 15.
    const Extent e = extentOf(lit(screen, screen.mode() == VideoMode::CGA_640X200_2 ? 15 : 10));
    EXPECT_EQ(e.left, 320 - c.radius) << c.radius;
    EXPECT_EQ(e.right, 320 + c.radius) << c.radius;
    EXPECT_NEAR(cy - e.top, c.radius * c.aspect, 0.51) << c.radius;
    EXPECT_NEAR(e.bottom - cy, c.radius * c.aspect, 0.51) << c.radius;
  }
}

// Angles are in radians, with 0 to the right and PI / 2 up. When the first angle is the larger,
// the arc runs on through 0: from 3 PI / 2 to PI / 2 it covers down, right and up, but not left.
TEST(Arcs, RunCounterClockwiseWithUpOnTheMonitor) {
  struct Case {
    double a, b;
    bool right, left, up, down;  // which sides of the centre the arc reaches
  } cases[] = {
      {0, PI / 2, true, false, true, false},      {PI / 2, PI, false, true, true, false},
      {PI, 3 * PI / 2, false, true, false, true}, {3 * PI / 2, PI / 2, true, false, true, true},
      {0, PI, true, true, true, false},           {PI, 0, true, true, false, true},
      {5.5, 1, true, false, true, true},
  };
  const int cx = 320, cy = 175;
  for (const auto& c : cases) {
    Screen screen;
    screen.arc(cx, cy, 50, 14, c.a, c.b);
    const auto pixels = lit(screen, 14);
    ASSERT_FALSE(pixels.empty());
    const Extent e = extentOf(pixels);
    // An arc that ends on an axis may touch the pixel beside the centre line, so a side counts as
    // reached only from two pixels out.
    EXPECT_EQ(e.right > cx + 1, c.right) << c.a << ".." << c.b;
    EXPECT_EQ(e.left < cx - 1, c.left) << c.a << ".." << c.b;
    EXPECT_EQ(e.top < cy - 1, c.up) << c.a << ".." << c.b;
    EXPECT_EQ(e.bottom > cy + 1, c.down) << c.a << ".." << c.b;
  }
}

TEST(Arcs, QuarterArcReachesEastAndNorthPoints) {
  Screen screen;
  screen.arc(320, 175, 50, 14, 0, PI / 2);
  EXPECT_EQ(screen.point(370, 175), 14);
  // Screen y grows downwards, so the north point has the smaller y; 36.45 rounds to 36.
  EXPECT_EQ(screen.point(320, 175 - 36), 14);  // 50 x 0.729 above the centre
  EXPECT_EQ(screen.point(320, 175 + 36), 0);
  EXPECT_EQ(screen.point(270, 175), 0);
}

TEST(Paint, FillsInsideABoxOverOtherColoursAndStopsAtTheBorder) {
  Screen screen;
  screen.box(100, 100, 200, 150, 14);
  screen.line(120, 101, 120, 149, 5);  // a wall of another colour inside
  screen.pset(150, 125, 2);            // and a pixel already of the fill colour
  screen.paint(110, 110, 2, 14);
  // The inside runs from 101 to 199 and from 101 to 149, which is 99 x 49 pixels. The wall of
  // colour 5 is no border and is painted over, and the pixel already of colour 2 must not stop the
  // fill.
  EXPECT_EQ(lit(screen, 2).size(), 99u * 49u);
  EXPECT_EQ(lit(screen, 14).size(), 2u * 101 + 2u * 49);
  EXPECT_EQ(screen.point(99, 99), 0);
  EXPECT_EQ(screen.point(201, 125), 0);
}

TEST(Paint, DoesNotLeakThroughClosedOutlinesButThroughAGap) {
  for (VideoMode mode : {VideoMode::EGA_640X350, VideoMode::CGA_640X200_16}) {
    // Fractional radii around a centre off the pixel grid give outlines of many shapes, in both
    // pixel aspects.
    for (double radius = 2; radius <= 40; radius += 0.75) {
      Screen screen;
      screen.setMode(mode);
      screen.circle(300.4, 100, radius, 6);
      // The outline of a very small circle can cover the start pixel itself, and a fill that
      // starts on the border does nothing.
      if (screen.point(300, 100) == 6) continue;
      // Fill and border are the same colour here, so each painted pixel becomes border as the fill
      // goes on.
      screen.paint(300, 100, 6, 6);
      ASSERT_EQ(screen.point(0, 0), 0) << "leak at radius " << radius;
      EXPECT_EQ(screen.point(300, 100), 6);
    }
  }
  Screen screen;
  screen.box(10, 10, 20, 20, 3);
  screen.line(5, 5, 25, 25, 3);  // a diagonal wall: 8-connected pixels still hold a fill
  screen.paint(18, 12, 1, 3);
  EXPECT_EQ(screen.point(12, 18), 0);
  EXPECT_EQ(screen.point(0, 0), 0);
  screen.pset(20, 15, 0);  // open the right side
  // The start and its surroundings already hold colour 1 from the first fill, so the fill has to
  // travel through its own colour to find the gap at (20, 15).
  screen.paint(18, 12, 1, 3);
  EXPECT_EQ(screen.point(0, 0), 1);
}

TEST(Paint, StartOnTheBorderDoesNothingAndAnEmptyScreenFillsWhole) {
  Screen screen;
  screen.box(10, 10, 20, 20, 3);
  // (10, 15) lies on the left side of the box, so the start pixel has the border colour.
  screen.paint(10, 15, 1, 3);
  EXPECT_TRUE(lit(screen, 1).empty());
  screen.cls();
  screen.paint(320, 175, 9, 15);  // no border anywhere: the whole screen, with no deep recursion
  EXPECT_EQ(lit(screen, 9).size(), 640u * 350u);
  screen.paint(0, 0, 2, 15);  // and again over what the first fill left
  EXPECT_EQ(lit(screen, 2).size(), 640u * 350u);
}

// The plain fill: every pixel 4-connected to the start through pixels not of the border
// colour takes the fill colour.
void referencePaint(std::vector<std::uint8_t>& pixels, int height, int x, int y, int fill,
                    int border) {
  const auto at = [&](int px, int py) { return static_cast<std::size_t>(py) * 640 + px; };
  if (pixels[at(x, y)] == border) return;
  // Kept apart from the colours because a pixel may hold the fill colour before the fill gets
  // there, so colour cannot tell where it has been. Marking a pixel when it is queued, not when it
  // is painted, lets it enter the list only once.
  std::vector<bool> reached(pixels.size());
  std::vector<std::pair<int, int>> waiting{{x, y}};
  reached[at(x, y)] = true;
  while (!waiting.empty()) {
    const auto [px, py] = waiting.back();
    waiting.pop_back();
    pixels[at(px, py)] = static_cast<std::uint8_t>(fill);
    for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
      if (nx < 0 || nx >= 640 || ny < 0 || ny >= height || reached[at(nx, ny)] ||
          pixels[at(nx, ny)] == border)
        continue;
      reached[at(nx, ny)] = true;
      waiting.emplace_back(nx, ny);
    }
  }
}

// Outlines of a few colours, small and large, open and closed, then fills from anywhere: each
// fill must leave the picture of the plain fill, fill after fill on the same screen.
TEST(Paint, AgreesWithThePlainFillOverRandomFigures) {
  for (VideoMode mode : {VideoMode::EGA_640X350, VideoMode::CGA_640X200_16}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      Screen screen;
      screen.setMode(mode);
      const int h = screen.height();
      // A fixed seed repeats the same figures on the same build, so the mode, seed and step in the
      // failure message are enough to reproduce one.
      std::mt19937 random(seed);
      const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
      };
      for (int step = 0; step < 120; ++step) {
        const int colour = pick(1, 4);
        const int x = pick(0, 639), y = pick(0, h - 1);
        switch (pick(0, 3)) {
          case 0:
            // Boxes may run past the right and bottom edges, which leaves areas closed off by the
            // screen edge instead of an outline.
            screen.box(x, y, x + pick(2, 80), y + pick(2, 60), colour);
            break;
          case 1:
            screen.circle(x, y, pick(1, 40), colour);
            break;
          case 2:
            screen.line(x, y, pick(-20, 660), pick(-20, h + 20), colour);
            break;
          case 3: {
            // The picture is copied before painting, so both fills start from the same pixels.
            std::vector<std::uint8_t> expected(screen.pixels(), screen.pixels() + 640 * h);
            // Includes 0, which erases, and may equal the border colour.
            const int fill = pick(0, 4);
            referencePaint(expected, h, x, y, fill, colour);
            screen.paint(x, y, fill, colour);
            // Stops at the first difference: later steps draw on the same screen and would only
            // repeat it.
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), screen.pixels()))
                << "mode " << static_cast<int>(mode) << " seed " << seed << " step " << step;
            break;
          }
        }
      }
    }
  }
}

TEST(Paint, FillsAMazeOfNarrowCorridors) {
  Screen screen;
  // A comb: vertical walls from alternate edges force the fill to snake through every corridor.
  for (int x = 2; x < 640; x += 2) {
    // Walls at x 2, 6, 10 and so on leave row 349 open, and those at 4, 8, 12 leave row 0 open.
    // The fill must go down one corridor and up the next, through 319 walls in turn.
    if (x % 4 == 2) {
      screen.line(x, 0, x, 348, 15);
    } else {
      screen.line(x, 1, x, 349, 15);
    }
  }
  screen.paint(0, 0, 4, 15);
  // The last corridor, past the wall at x 638, is reached only after all the others.
  EXPECT_EQ(screen.point(639, 349), 4);
  EXPECT_EQ(screen.point(1, 200), 4);
  // Walls and fill together cover the screen, so no corridor pixel was missed.
  EXPECT_EQ(lit(screen, 15).size() + lit(screen, 4).size(), 640u * 350u);
}

}  // namespace
}  // namespace zeko
