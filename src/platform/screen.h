// The PC's display as the station knew it: a 640x350 (EGA) or 640x200 (CGA) framebuffer of the
// 16 EGA colour numbers with a 25-row by 80-column text grid drawn over it in opaque 8-pixel
// cells (14-pixel rows, or 8), and a shadow of that grid so tests and the runner can read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zeko {

// The two-colour 640x200 mode shows every non-zero colour as white: the framebuffer stores 15
// for it (every colour given in that mode, the border of a fill too, becomes 0 or 15), so a
// front end presents all three modes through one palette. It has no text colours: text is
// white (or black, for colour 0) on black whatever background is asked for.
enum class VideoMode { EGA_640X350, CGA_640X200_16, CGA_640X200_2 };

// A console font in code-page-437 order: 256 glyphs, 8 pixels wide, `height` rows each, the
// leftmost pixel in the top bit.
struct Font {
  int height = 0;
  std::vector<std::uint8_t> glyphs;
};

class Screen {
 public:
  static constexpr int WIDTH = 640;
  static constexpr int ROWS = 25;
  static constexpr int COLS = 80;
  static constexpr std::uint16_t SOLID = 0xFFFF;

  Screen();

  // Fonts for 14-pixel (EGA) and 8-pixel (CGA) rows. Without a font, text cells show only
  // their background (the shadow still holds the characters).
  void setFonts(Font font14, Font font8);
  // What the attached adapter cannot show; setMode of such a mode raises ZekoError 5. Refusing
  // the 16-colour 640x200 mode leaves the two-colour one, which every adapter has.
  void refuseModes(bool refuseEga, bool refuseCga16);
  // Switches mode, sets white on black and clears the screen. Raises ZekoError 5 when the
  // adapter refuses it.
  void setMode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  int height() const { return height_; }
  int rowHeight() const { return rowHeight_; }
  // Vertical radius of a circle per horizontal pixel of radius: (4/3) * (height / 640), so a
  // circle is round on a 4:3 monitor (0.729 on EGA, 0.417 on the 640x200 modes).
  double aspect() const { return aspect_; }

  // Colours for the text that follows (a background below 0 keeps the current one).
  void colour(int foreground, int background = -1);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Clears framebuffer and text grid to the background colour; the cursor goes to 1, 1.
  void cls();

  // Text cursor, 1-based; locate clamps to the grid. print stays on the line; printLine ends
  // it. Control characters are shown as their glyphs, never obeyed. A character printed past
  // column 80 first ends the line, so 80 characters fill a row without leaving it (the cursor
  // stays at column 80 until the next character). A line end on row 24 or 25 scrolls rows
  // 1-24 up one row and leaves the cursor at the start of row 24: row 25 never moves.
  void locate(int row, int col);
  void print(std::string_view text);
  void printLine(std::string_view text = {});
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }

  // The text-grid shadow: CP437 character codes and colours of a cell, 1-based.
  unsigned char charAt(int row, int col) const;
  int foregroundAt(int row, int col) const;
  int backgroundAt(int row, int col) const;
  // Row `row` as 80 CP437 characters.
  std::string rowText(int row) const;

  // Graphics in pixel coordinates, y growing downwards; everything clips at the screen edge.
  void pset(int x, int y, int colour);
  int point(int x, int y) const;  // -1 off screen
  // Both end points included. The style's bits, top bit first, say which pixels along the
  // line are drawn (one bit per pixel, repeating every 16); the others are left as they are.
  void line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = SOLID);
  void box(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = SOLID);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  // Radius in horizontal pixels; the vertical radius is radius * aspect().
  void circle(double x, double y, double radius, int colour);
  // Counter-clockwise from angle a to b in radians, 0 pointing right and pi/2 up on the
  // monitor (through 0 when a > b).
  void arc(double x, double y, double radius, int colour, double a, double b);
  // Flood fill from (x, y) with `fill` over every colour up to pixels of colour `border`
  // (4-connected). Nothing happens when (x, y) is off screen or already the border colour.
  void paint(int x, int y, int fill, int border);

  // Colour numbers, WIDTH x height(), row by row.
  const std::uint8_t* pixels() const {
    drawPendingCells();
    return pixels_.data();
  }
  // Goes up with every change, so a front end presents only when something changed.
  std::uint64_t changes() const { return changes_; }

 private:
  int shown(int colour) const;
  std::uint8_t cellColours() const {
    return static_cast<std::uint8_t>(foreground_ | background_ << 4);
  }
  // Text goes into the shadow at once and becomes pixels only when the picture is read or a
  // graphic is about to be drawn, so a row printed over and over costs its characters only.
  // Cells are opaque, so the painter's order of text and graphics stays exactly as drawn.
  void putCells(int row, int col, std::string_view text);
  void drawPendingCells() const { drawPendingCells(0, 0, WIDTH - 1, height_ - 1); }
  // Only the cells that the pixels from (left, top) to (right, bottom) fall in.
  void drawPendingCells(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom) const;
  // Before a graphic paints every pixel from (left, top) to (right, bottom): the pixel lines
  // of cells it hides wholly are dropped undrawn (the rest of such a cell waits), and the
  // cells it hides in part are drawn.
  void coverPendingCells(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom);
  void lineEnd();
  void scrollUp();
  void blankShadowRow(int row);
  void ellipse(double x, double y, double radius, int colour, bool whole, double a, double b);

  VideoMode mode_ = VideoMode::EGA_640X350;
  int height_ = 350;
  int rowHeight_ = 14;
  double aspect_ = 0;
  int foreground_ = 15;
  int background_ = 0;
  int row_ = 1;
  int col_ = 1;
  // The last print filled column 80; the next character starts a new line.
  bool wrapPending_ = false;
  bool refuseEga_ = false;
  bool refuseCga16_ = false;
  std::uint64_t changes_ = 0;
  Font font14_;
  Font font8_;
  mutable std::vector<std::uint8_t> pixels_;
  // The cells not yet drawn as pixels, one bit per column (column 1 in bit 0): per row those
  // waiting whole (as printed), and those of which a graphic covered some pixel lines, with
  // the lines they still wait for (per row and pixel line of the row).
  static constexpr int MAX_ROW_HEIGHT = 14;
  mutable std::array<unsigned __int128, ROWS> pendingCells_{};
  mutable std::array<unsigned __int128, ROWS> partlyPending_{};
  mutable std::array<std::array<unsigned __int128, MAX_ROW_HEIGHT>, ROWS> pendingLines_{};
  mutable bool anyPending_ = false;
  std::array<std::array<unsigned char, COLS>, ROWS> chars_{};
  // Per cell the foreground in the low four bits and the background in the high four.
  std::array<std::array<std::uint8_t, COLS>, ROWS> colours_{};
  // Flood-fill work space, kept between fills: a pixel is reached when its stamp equals the
  // current fill's number, so no fill has to clear the whole map first.
  std::vector<std::uint32_t> fillStamp_;
  std::uint32_t fillNumber_ = 0;
  std::vector<std::uint32_t> fillSeeds_;
};

// The Unicode code point of a CP437 character (0..255), control codes as their glyphs
// (1 is U+263A, 127 U+2302); 0 is a blank and 255 the no-break space.
char32_t cp437ToUnicode(unsigned char c);
// UTF-8 text of CP437 characters.
std::string cp437ToUtf8(std::string_view text);
// CP437 text of UTF-8 text: ASCII stays as it is, "°" becomes 248 and so on. A character the
// PC's set lacks, or a byte that is not UTF-8, is left out and counted in `unknown`.
std::string utf8ToCp437(std::string_view utf8, int& unknown);

}  // namespace zeko
