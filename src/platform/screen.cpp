// The screen: text cells with their shadow, the text cursor with wrap and scroll, and the
// drawing primitives (styled lines, boxes, circles and arcs with the pixel aspect, flood fill),
// all clipped at the edge of the framebuffer.
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "platform/error.h"

namespace zeko {

namespace {

constexpr int CELL_WIDTH = 8;
// The rows that scroll; row 25 is the station's status line and stays where it is.
constexpr int SCROLL_ROWS = 24;
constexpr double TWO_PI = 2 * std::numbers::pi;

// The pixel a coordinate falls on, as a wide integer so that no far-off point overflows.
std::int64_t pixelOf(double v) {
  if (!(v > -1e15 && v < 1e15)) return v > 0 ? INT64_MAX / 4 : INT64_MIN / 4;
  // floor(v + 0.5) without a library call: whole numbers in this range convert exactly.
  const double half = v + 0.5;
  const auto whole = static_cast<std::int64_t>(half);
  return static_cast<double>(whole) > half ? whole - 1 : whole;
}

// Whether the pixel a coordinate falls on, floor(v + 0.5), lies in 0 .. limit - 1, and which.
bool pixelWithin(double v, int limit, std::int64_t& pixel) {
  const double half = v + 0.5;
  if (!(half >= 0 && half < limit)) return false;
  pixel = static_cast<std::int64_t>(half);
  return true;
}

// Bits `first` to first + count - 1 of a row's pending cells.
unsigned __int128 cellRun(int first, int count) {
  return ((static_cast<unsigned __int128>(1) << count) - 1) << first;
}

// Each glyph byte spread to a mask of its eight pixels in memory order, so a cell's pixel line
// is one eight-byte select of the foreground and background.
constexpr auto SPREAD = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < CELL_WIDTH; ++x) {
      if (!(bits & (0x80u >> x))) continue;
      const int byte = std::endian::native == std::endian::little ? x : CELL_WIDTH - 1 - x;
      masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
    }
  }
  return masks;
}();

// Clips a rectangle of pixels to a screen `height` pixels high; false when nothing is left.
bool clipToScreen(std::int64_t& left, std::int64_t& top, std::int64_t& right, std::int64_t& bottom,
                  int height) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, Screen::WIDTH - 1);
  bottom = std::min<std::int64_t>(bottom, height - 1);
  return left <= right && top <= bottom;
}

// Calls `draw` with the column (from 0) of every cell in `cells`.
template <typename Draw>
void eachCell(unsigned __int128 cells, const Draw& draw) {
  for (auto low = static_cast<std::uint64_t>(cells); low != 0; low &= low - 1)
    draw(std::countr_zero(low));
  for (auto high = static_cast<std::uint64_t>(cells >> 64); high != 0; high &= high - 1)
    draw(64 + std::countr_zero(high));
}

// Below this extent the clipping arithmetic of a line fits in 64 bits.
constexpr std::int64_t SMALL_EXTENT = std::int64_t{1} << 30;
// Below this extent a line's slope in 32.32 fixed point places every pixel exactly.
constexpr std::int64_t FIXED_EXTENT = 1024;
// 2^32 / n rounded up, for each extent n below FIXED_EXTENT.
constexpr auto RECIPROCALS = [] {
  std::array<std::uint64_t, FIXED_EXTENT> reciprocals{};
  for (std::uint64_t n = 1; n < FIXED_EXTENT; ++n)
    reciprocals[n] = ((std::uint64_t{1} << 32) + n - 1) / n;
  return reciprocals;
}();

// a / b rounded up, for b > 0.
template <typename Wide>
Wide ceilDiv(Wide a, Wide b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

Screen::Screen() {
  setMode(VideoMode::EGA_640X350);
}

void Screen::setFonts(Font font14, Font font8) {
  drawPendingCells();
  font14_ = std::move(font14);
  font8_ = std::move(font8);
  ++changes_;
}

void Screen::refuseModes(bool refuseEga, bool refuseCga16) {
  refuseEga_ = refuseEga;
  refuseCga16_ = refuseCga16;
}

void Screen::setMode(VideoMode mode) {
  if ((mode == VideoMode::EGA_640X350 && refuseEga_) ||
      (mode == VideoMode::CGA_640X200_16 && refuseCga16_)) {
    throw ZekoError(ERR_ILLEGAL_FUNCTION, "Illegal function call");
  }
  mode_ = mode;
  height_ = mode == VideoMode::EGA_640X350 ? 350 : 200;
  rowHeight_ = height_ / ROWS;
  aspect_ = 4.0 / 3.0 * height_ / WIDTH;
  pixels_.assign(static_cast<std::size_t>(WIDTH) * height_, 0);
  fillStamp_.clear();
  foreground_ = 15;
  background_ = 0;
  cls();
}

int Screen::shown(int colour) const {
  int c = colour & 15;
  if (mode_ == VideoMode::CGA_640X200_2 && c != 0) c = 15;
  return c;
}

void Screen::colour(int foreground, int background) {
  foreground_ = shown(foreground);
  if (background >= 0 && mode_ != VideoMode::CGA_640X200_2) background_ = shown(background);
}

void Screen::cls() {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(background_));
  pendingCells_.fill(0);
  pendingLines_ = {};
  partlyPending_.fill(0);
  anyPending_ = false;
  for (int r = 1; r <= ROWS; ++r) blankShadowRow(r);
  row_ = 1;
  col_ = 1;
  wrapPending_ = false;
  ++changes_;
}

void Screen::blankShadowRow(int row) {
  chars_[row - 1].fill(' ');
  colours_[row - 1].fill(cellColours());
}

// ---- text ----

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, ROWS);
  col_ = std::clamp(col, 1, COLS);
  wrapPending_ = false;
}

void Screen::putCells(int row, int col, std::string_view text) {
  const std::size_t at = static_cast<std::size_t>(col - 1);
  std::memcpy(chars_[row - 1].data() + at, text.data(), text.size());
  std::memset(colours_[row - 1].data() + at, cellColours(), text.size());
  pendingCells_[row - 1] |= cellRun(col - 1, static_cast<int>(text.size()));
  anyPending_ = true;
}

void Screen::drawPendingCells(std::int64_t left, std::int64_t top, std::int64_t right,
                              std::int64_t bottom) const {
  if (!anyPending_ || !clipToScreen(left, top, right, bottom, height_)) return;
  const int rowFrom = static_cast<int>(top / rowHeight_);
  const int rowTo = static_cast<int>(bottom / rowHeight_);
  const int colFrom = static_cast<int>(left / CELL_WIDTH);
  const int colTo = static_cast<int>(right / CELL_WIDTH);
  if (rowFrom == 0 && rowTo == ROWS - 1 && colFrom == 0 && colTo == COLS - 1) anyPending_ = false;
  const unsigned __int128 columns = cellRun(colFrom, colTo - colFrom + 1);
  static const std::uint8_t NO_GLYPH[1] = {};
  constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ULL;
  const Font& font = rowHeight_ == 14 ? font14_ : font8_;
  const bool hasGlyphs =
      font.height > 0 && font.glyphs.size() >= static_cast<std::size_t>(font.height) * 256;
  const int glyphRows = hasGlyphs ? std::min(font.height, rowHeight_) : 0;
  const int glyphStride = hasGlyphs ? font.height : 0;
  const std::uint8_t* glyphs = hasGlyphs ? font.glyphs.data() : NO_GLYPH;
  // The pixel lines of the cell at row r, column c (both from 0) whose bits are set in `lines`.
  constexpr unsigned ALL_LINES = ~0u;
  const auto drawCell = [&](int r, int c, unsigned lines) {
    const std::uint8_t colours = colours_[r][c];
    const std::uint64_t fgBytes = (colours & 15) * EVERY_BYTE;
    const std::uint64_t bgBytes = (colours >> 4) * EVERY_BYTE;
    const std::uint8_t* glyph = glyphs + chars_[r][c] * glyphStride;
    std::uint8_t* p =
        pixels_.data() + static_cast<std::size_t>(r) * rowHeight_ * WIDTH + c * CELL_WIDTH;
    const auto drawLine = [&](int line) {
      const std::uint64_t mask = line < glyphRows ? SPREAD[glyph[line]] : 0;
      const std::uint64_t bits = (mask & fgBytes) | (~mask & bgBytes);
      std::memcpy(p + line * WIDTH, &bits, sizeof bits);
    };
    if (lines == ALL_LINES) {
      for (int line = 0; line < rowHeight_; ++line, p += WIDTH) {
        const std::uint64_t mask = SPREAD[line < glyphRows ? glyph[line] : 0];
        const std::uint64_t bits = (mask & fgBytes) | (~mask & bgBytes);
        std::memcpy(p, &bits, sizeof bits);
      }
    } else {
      for (; lines != 0; lines &= lines - 1) drawLine(std::countr_zero(lines));
    }
  };
  // A cell is drawn whole, or with all the lines it still waits for, though the graphic may
  // touch only some: drawing a cell before the next graphic over it is drawing it in order.
  for (int r = rowFrom; r <= rowTo; ++r) {
    const unsigned __int128 whole = pendingCells_[r] & columns;
    const unsigned __int128 partly = partlyPending_[r] & columns;
    if ((whole | partly) == 0) continue;
    if (whole != 0) {
      eachCell(whole, [&](int c) { drawCell(r, c, ALL_LINES); });
      pendingCells_[r] &= ~whole;
    }
    if (partly != 0) {
      // Marks left from before a cell was printed again are spent with it.
      auto& lines = pendingLines_[r];
      eachCell(partly & ~whole, [&](int c) {
        const unsigned __int128 bit = static_cast<unsigned __int128>(1) << c;
        unsigned waiting = 0;
        for (int line = 0; line < rowHeight_; ++line)
          waiting |= static_cast<unsigned>((lines[line] & bit) != 0) << line;
        drawCell(r, c, waiting);
      });
      for (int line = 0; line < rowHeight_; ++line) lines[line] &= ~partly;
      partlyPending_[r] &= ~partly;
    }
  }
}

void Screen::coverPendingCells(std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom) {
  if (!anyPending_ || !clipToScreen(left, top, right, bottom, height_)) return;
  // The cells the rectangle spans from edge to edge; those at its ends are drawn.
  const auto wholeFrom = static_cast<int>((left + CELL_WIDTH - 1) / CELL_WIDTH);
  const auto wholeTo = static_cast<int>((right + 1) / CELL_WIDTH - 1);
  if (wholeFrom > wholeTo) {
    drawPendingCells(left, top, right, bottom);
    return;
  }
  if (left < wholeFrom * CELL_WIDTH)
    drawPendingCells(left, top, wholeFrom * CELL_WIDTH - 1, bottom);
  if (right >= (wholeTo + 1) * CELL_WIDTH)
    drawPendingCells((wholeTo + 1) * CELL_WIDTH, top, right, bottom);
  const unsigned __int128 hidden = cellRun(wholeFrom, wholeTo - wholeFrom + 1);
  const int rowFrom = static_cast<int>(top / rowHeight_);
  const int rowTo = static_cast<int>(bottom / rowHeight_);
  for (int r = rowFrom; r <= rowTo; ++r) {
    const unsigned __int128 whole = pendingCells_[r] & hidden;
    const unsigned __int128 partly = partlyPending_[r] & hidden;
    if ((whole | partly) == 0) continue;
    const int lineFrom = r == rowFrom ? static_cast<int>(top) - r * rowHeight_ : 0;
    const int lineTo = r == rowTo ? static_cast<int>(bottom) - r * rowHeight_ : rowHeight_ - 1;
    pendingCells_[r] &= ~whole;
    auto& lines = pendingLines_[r];
    // Cells waiting whole keep waiting for the lines outside the range; marks in the range,
    // left from before they were printed again or not, are spent.
    if (whole != 0) {
      for (int line = 0; line < lineFrom; ++line) lines[line] |= whole;
      for (int line = lineTo + 1; line < rowHeight_; ++line) lines[line] |= whole;
    }
    for (int line = lineFrom; line <= lineTo; ++line) lines[line] &= ~(whole | partly);
    if (lineFrom == 0 && lineTo == rowHeight_ - 1) {
      partlyPending_[r] &= ~(whole | partly);
    } else {
      partlyPending_[r] |= whole;
    }
  }
}

void Screen::print(std::string_view text) {
  if (!text.empty()) ++changes_;
  while (!text.empty()) {
    if (wrapPending_) lineEnd();
    const std::size_t n = std::min<std::size_t>(text.size(), COLS - col_ + 1);
    putCells(row_, col_, text.substr(0, n));
    text.remove_prefix(n);
    col_ += static_cast<int>(n);
    if (col_ > COLS) {
      // The last print filled column 80: the cursor stays there until the next character.
      col_ = COLS;
      wrapPending_ = true;
    }
  }
}

void Screen::printLine(std::string_view text) {
  print(text);
  lineEnd();
  ++changes_;
}

void Screen::lineEnd() {
  wrapPending_ = false;
  col_ = 1;
  if (row_ < SCROLL_ROWS) {
    ++row_;
  } else {
    scrollUp();
    row_ = SCROLL_ROWS;
  }
}

void Screen::scrollUp() {
  const std::size_t rowBytes = static_cast<std::size_t>(rowHeight_) * WIDTH;
  std::memmove(pixels_.data(), pixels_.data() + rowBytes, rowBytes * (SCROLL_ROWS - 1));
  std::fill_n(pixels_.data() + rowBytes * (SCROLL_ROWS - 1), rowBytes,
              static_cast<std::uint8_t>(background_));
  // Cells not yet drawn move up with their row and are drawn where they are now.
  for (int r = 1; r < SCROLL_ROWS; ++r) {
    chars_[r - 1] = chars_[r];
    colours_[r - 1] = colours_[r];
    pendingCells_[r - 1] = pendingCells_[r];
    pendingLines_[r - 1] = pendingLines_[r];
    partlyPending_[r - 1] = partlyPending_[r];
  }
  blankShadowRow(SCROLL_ROWS);
  pendingCells_[SCROLL_ROWS - 1] = 0;
  pendingLines_[SCROLL_ROWS - 1] = {};
  partlyPending_[SCROLL_ROWS - 1] = 0;
}

unsigned char Screen::charAt(int row, int col) const {
  return chars_[std::clamp(row, 1, ROWS) - 1][std::clamp(col, 1, COLS) - 1];
}

int Screen::foregroundAt(int row, int col) const {
  return colours_[std::clamp(row, 1, ROWS) - 1][std::clamp(col, 1, COLS) - 1] & 15;
}

int Screen::backgroundAt(int row, int col) const {
  return colours_[std::clamp(row, 1, ROWS) - 1][std::clamp(col, 1, COLS) - 1] >> 4;
}

std::string Screen::rowText(int row) const {
  const auto& cells = chars_[std::clamp(row, 1, ROWS) - 1];
  return std::string(cells.begin(), cells.end());
}

// ---- graphics ----

void Screen::pset(int x, int y, int colour) {
  drawPendingCells(x, y, x, y);
  if (x < 0 || x >= WIDTH || y < 0 || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * WIDTH + x] = static_cast<std::uint8_t>(shown(colour));
  ++changes_;
}

int Screen::point(int x, int y) const {
  drawPendingCells(x, y, x, y);
  if (x < 0 || x >= WIDTH || y < 0 || y >= height_) return -1;
  return pixels_[static_cast<std::size_t>(y) * WIDTH + x];
}

// Step i of n along the major axis moves the minor coordinate by floor((2*i*m + n) / (2*n))
// (m = minor extent): Bresenham's line, walked from the end with the smaller major coordinate
// so that a line and its reverse light the same pixels (an erase by redrawing in colour 0
// leaves nothing behind). The style still counts from (x1, y1). Clipping computes the first
// and last step on screen from that formula, so a line from far off screen costs no more than
// its visible part and its style pattern stays in step with the end point it starts from.
void Screen::line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  ++changes_;
  if (style == SOLID && y1 == y2) {
    coverPendingCells(std::min(x1, x2), y1, std::max(x1, x2), y1);
  } else {
    drawPendingCells(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  }
  const auto c = static_cast<std::uint8_t>(shown(colour));
  const bool xMajor =
      std::abs(static_cast<std::int64_t>(x2) - x1) >= std::abs(static_cast<std::int64_t>(y2) - y1);
  std::int64_t majorStart = xMajor ? x1 : y1;
  std::int64_t majorEnd = xMajor ? x2 : y2;
  std::int64_t minorStart = xMajor ? y1 : x1;
  std::int64_t minorEnd = xMajor ? y2 : x2;
  const bool reversed = majorEnd < majorStart;
  if (reversed) {
    std::swap(majorStart, majorEnd);
    std::swap(minorStart, minorEnd);
  }
  const std::int64_t n = majorEnd - majorStart;
  const std::int64_t m = std::abs(minorEnd - minorStart);
  const int minorStep = minorEnd >= minorStart ? 1 : -1;
  const std::int64_t majorLimit = (xMajor ? WIDTH : height_) - 1;
  const std::int64_t minorLimit = (xMajor ? height_ : WIDTH) - 1;

  // Steps whose major coordinate is on screen.
  std::int64_t first = std::max<std::int64_t>(0, -majorStart);
  std::int64_t last = std::min(n, majorLimit - majorStart);
  if (first > last) return;

  // Steps whose minor offset k keeps the minor coordinate on screen: kLow <= k <= kHigh.
  std::int64_t kLow = minorStep > 0 ? -minorStart : minorStart - minorLimit;
  std::int64_t kHigh = minorStep > 0 ? minorLimit - minorStart : minorStart;
  kLow = std::max<std::int64_t>(kLow, 0);
  kHigh = std::min(kHigh, m);
  if (kLow > kHigh) return;
  // A line whose minor extent is all on screen needs no division (kLow = 0 and kHigh = m keep
  // the first and last step); small extents divide in 64 bits.
  const bool small = n < SMALL_EXTENT;
  // The first step whose minor offset reaches k: ceil((2 * n * k - n) / (2 * m)).
  const auto firstStepAt = [&](std::int64_t k) -> std::int64_t {
    if (small) return ceilDiv<std::int64_t>(2 * n * k - n, 2 * m);
    return static_cast<std::int64_t>(
        ceilDiv<__int128>(2 * static_cast<__int128>(n) * k - n, 2 * m));
  };
  if (m > 0 && (kLow > 0 || kHigh < m)) {
    first = std::max(first, firstStepAt(kLow));
    last = std::min(last, firstStepAt(kHigh + 1) - 1);
    if (first > last) return;
  }

  const std::int64_t majorStride = xMajor ? 1 : WIDTH;
  const std::int64_t minorStride = xMajor ? minorStep * WIDTH : minorStep;
  std::uint8_t* px = pixels_.data();
  if (style == SOLID && m == 0 && xMajor) {
    const std::int64_t at = minorStart * WIDTH + majorStart + first;
    std::memset(px + at, c, static_cast<std::size_t>(last - first + 1));
    return;
  }
  if (n < FIXED_EXTENT) {
    // The minor offset of step i is the whole part of i * m / n + 1/2, with m / n taken as m
    // times 1 / n rounded up to 32.32 fixed point: below this extent the error stays under
    // n^2 / 2^32 < 1 / (2 * n), less than a fraction (2 * i * m + n) / (2 * n) can lie below the
    // next whole number, so every pixel is Bresenham's, with no branch per pixel whatever the
    // slope (checked for every extent, slope and step).
    const std::uint64_t slope =
        static_cast<std::uint64_t>(m) * RECIPROCALS[static_cast<std::size_t>(n)];
    std::uint64_t offset = static_cast<std::uint64_t>(first) * slope + (std::uint64_t{1} << 31);
    std::int64_t at = xMajor ? minorStart * WIDTH + majorStart + first
                             : (majorStart + first) * WIDTH + minorStart;
    const auto walk = [&](auto lit) {
      for (std::int64_t i = first; i <= last; ++i, at += majorStride, offset += slope) {
        if (lit(i)) px[at + static_cast<std::int64_t>(offset >> 32) * minorStride] = c;
      }
    };
    if (style == SOLID) {
      walk([](std::int64_t) { return true; });
    } else {
      walk([&](std::int64_t i) {
        const std::int64_t bit = reversed ? n - i : i;
        return ((style >> (15 - (bit & 15))) & 1) != 0;
      });
    }
    return;
  }

  // A longer line walks from the first visible step with Bresenham's error term.
  const std::int64_t twoN = 2 * n;
  const std::int64_t twoM = 2 * m;
  std::int64_t k = 0;
  std::int64_t rest = n;
  if (first > 0) {
    if (small) {
      const std::int64_t start = first * twoM + n;
      k = start / twoN;
      rest = start % twoN;
    } else {
      const __int128 start = static_cast<__int128>(first) * twoM + n;
      k = static_cast<std::int64_t>(start / twoN);
      rest = static_cast<std::int64_t>(start % twoN);
    }
  }
  const std::int64_t majorAt = majorStart + first;
  const std::int64_t minorAt = minorStart + minorStep * k;
  std::int64_t at = xMajor ? minorAt * WIDTH + majorAt : majorAt * WIDTH + minorAt;
  const auto step = [&] {
    at += majorStride;
    rest += twoM;
    if (rest >= twoN) {
      rest -= twoN;
      at += minorStride;
    }
  };
  if (style == SOLID) {
    for (std::int64_t i = first; i <= last; ++i) {
      px[at] = c;
      step();
    }
    return;
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t bit = reversed ? n - i : i;
    if ((style >> (15 - (bit & 15))) & 1) px[at] = c;
    step();
  }
}

void Screen::box(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  line(x1, y1, x2, y1, colour, style);
  line(x1, y2, x2, y2, colour, style);
  line(x1, y1, x1, y2, colour, style);
  line(x2, y1, x2, y2, colour, style);
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  ++changes_;
  coverPendingCells(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), WIDTH - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height_ - 1);
  if (left > right || top > bottom) return;
  const auto c = static_cast<std::uint8_t>(shown(colour));
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.data() + static_cast<std::size_t>(y) * WIDTH + left, right - left + 1, c);
  }
}

void Screen::circle(double x, double y, double radius, int colour) {
  ellipse(x, y, radius, colour, true, 0, 0);
}

void Screen::arc(double x, double y, double radius, int colour, double a, double b) {
  ellipse(x, y, radius, colour, false, a, b);
}

// The outline is sampled twice, once per pixel column and once per pixel row, so it has no
// gaps however flat the aspect makes it. Only the columns and rows on screen are visited.
void Screen::ellipse(double x, double y, double radius, int colour, bool whole, double a,
                     double b) {
  ++changes_;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return;
  const auto c = static_cast<std::uint8_t>(shown(colour));
  const double rx = std::abs(radius);
  const double ry = rx * aspect_;
  drawPendingCells(pixelOf(x - rx) - 1, pixelOf(y - ry) - 1, pixelOf(x + rx) + 1,
                   pixelOf(y + ry) + 1);
  double sweep = b - a;
  if (sweep < 0) sweep += TWO_PI;
  whole = whole || sweep >= TWO_PI;
  std::uint8_t* px = pixels_.data();
  if (rx < 0.5) {
    const std::int64_t ix = pixelOf(x);
    const std::int64_t iy = pixelOf(y);
    if (ix >= 0 && ix < WIDTH && iy >= 0 && iy < height_)
      px[static_cast<std::size_t>(iy) * WIDTH + ix] = c;
    return;
  }
  // One pass over the whole pixels t of one axis within the radius, u = (t - centre) / radius
  // (rows count upwards, as on the monitor: u = (centre - t) / radius): the outline crosses the
  // other axis at across - v * acrossRadius and across + v * acrossRadius, v = sqrt(1 - u^2).
  // Only that crossing is rounded and checked; `light` takes t, the crossing, u and -v or v.
  auto pass = [&](double centre, double radius, int limit, bool upwards, double across,
                  double acrossRadius, int acrossLimit, auto light) {
    const double from = std::max(std::ceil(centre - radius), 0.0);
    const double to = std::min(std::floor(centre + radius), limit - 1.0);
    for (double t = from; t <= to; ++t) {
      const double u = upwards ? (centre - t) / radius : (t - centre) / radius;
      const double v = std::sqrt(std::max(0.0, 1 - u * u));
      const auto at = static_cast<std::int64_t>(t);
      std::int64_t hit;
      if (pixelWithin(across - v * acrossRadius, acrossLimit, hit)) light(at, hit, u, -v);
      if (pixelWithin(across + v * acrossRadius, acrossLimit, hit)) light(at, hit, u, v);
    }
  };
  // Both passes, with `onArc` telling whether a point of the unit circle (y up) belongs to the
  // figure: a column's upper crossing is (u, v), a row's left one (-v, u).
  auto outline = [&](auto onArc) {
    pass(x, rx, WIDTH, false, y, ry, height_,
         [&](std::int64_t col, std::int64_t row, double u, double side) {
           if (onArc(u, -side)) px[static_cast<std::size_t>(row) * WIDTH + col] = c;
         });
    pass(y, ry, height_, true, x, rx, WIDTH,
         [&](std::int64_t row, std::int64_t col, double u, double side) {
           if (onArc(side, u)) px[static_cast<std::size_t>(row) * WIDTH + col] = c;
         });
  };
  if (whole) {
    outline([](double, double) { return true; });
    return;
  }
  outline([&](double ux, double uy) {
    double t = std::atan2(uy, ux) - a;
    t -= TWO_PI * std::floor(t / TWO_PI);
    return t <= sweep + 1e-9 || t >= TWO_PI - 1e-9;
  });
}

// Scan-line fill with an explicit list of seeds: each seed grows into the longest run of its
// row not yet reached and not of the border colour, and leaves seeds for the runs above and
// below. A pixel already of the fill colour is filled over like any other, as on the PC.
void Screen::paint(int x, int y, int fill, int border) {
  ++changes_;
  drawPendingCells();
  if (x < 0 || x >= WIDTH || y < 0 || y >= height_) return;
  const auto f = static_cast<std::uint8_t>(shown(fill));
  const auto edge = static_cast<std::uint8_t>(shown(border));
  if (point(x, y) == edge) return;
  const std::size_t size = static_cast<std::size_t>(WIDTH) * height_;
  if (fillStamp_.size() != size || ++fillNumber_ == 0) {
    fillStamp_.assign(size, 0);
    fillNumber_ = 1;
  }
  const std::uint32_t stamp = fillNumber_;
  std::uint8_t* px = pixels_.data();
  std::uint32_t* reached = fillStamp_.data();
  auto open = [&](std::size_t i) { return px[i] != edge && reached[i] != stamp; };
  fillSeeds_.clear();
  fillSeeds_.push_back(static_cast<std::uint32_t>(y) * WIDTH + x);
  while (!fillSeeds_.empty()) {
    const std::size_t seed = fillSeeds_.back();
    fillSeeds_.pop_back();
    if (!open(seed)) continue;
    const std::size_t rowStart = seed - seed % WIDTH;
    std::size_t from = seed;
    std::size_t to = seed;
    while (from > rowStart && open(from - 1)) --from;
    while (to + 1 < rowStart + WIDTH && open(to + 1)) ++to;
    for (std::size_t i = from; i <= to; ++i) {
      px[i] = f;
      reached[i] = stamp;
    }
    for (int dir : {-1, 1}) {
      if (dir < 0 && rowStart == 0) continue;
      if (dir > 0 && rowStart + WIDTH >= size) continue;
      const std::size_t offset = dir < 0 ? from - WIDTH : from + WIDTH;
      bool inRun = false;
      for (std::size_t i = offset; i <= offset + (to - from); ++i) {
        const bool isOpen = open(i);
        if (isOpen && !inRun) fillSeeds_.push_back(static_cast<std::uint32_t>(i));
        inRun = isOpen;
      }
    }
  }
}

}  // namespace zeko
