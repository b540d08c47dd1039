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

  // Fonts for 14-pixel (EGA) and 8-pixel (CGA) rows.
  void setFonts(Font font14, Font font8);
  // What the attached adapter cannot show; setMode of such a mode raises ZekoError 5.
  void refuseModes(bool refuseEga, bool refuseCga16);
  // Switches mode and clears the screen. Raises ZekoError 5 when the adapter refuses it.
  void setMode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  int height() const { return height_; }
  int rowHeight() const { return rowHeight_; }

  // Colours for the text that follows (a background below 0 keeps the current one).
  void colour(int foreground, int background = -1);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Clears framebuffer and text grid to the background colour; the cursor goes to 1, 1.
  void cls();

  // Text cursor, 1-based. print stays on the line (wrapping past column 80); printLine ends it.
  // A line end past row 24 scrolls rows 1-24; row 25 never scrolls.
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

  // Graphics; everything clips at the screen edge.
  void pset(int x, int y, int colour);
  int point(int x, int y) const;  // -1 off screen
  void line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = SOLID);
  void box(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = SOLID);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  // Radius in horizontal pixels; the vertical radius follows the pixel aspect of the mode so a
  // circle looks round on a 4:3 monitor.
  void circle(double x, double y, double radius, int colour);
  // Counter-clockwise from angle a to b in radians (through 0 when a > b).
  void arc(double x, double y, double radius, int colour, double a, double b);
  // Flood fill from (x, y) with `fill` up to pixels of colour `border`.
  void paint(int x, int y, int fill, int border);

  // Colour numbers, WIDTH x height(), row by row.
  const std::uint8_t* pixels() const { return pixels_.data(); }
  // Goes up with every change, so a front end presents only when something changed.
  std::uint64_t changes() const { return changes_; }

 private:
  // implementation state; see screen.cpp
  VideoMode mode_ = VideoMode::EGA_640X350;
  int height_ = 350;
  int rowHeight_ = 14;
  int foreground_ = 15;
  int background_ = 0;
  int row_ = 1;
  int col_ = 1;
  bool refuseEga_ = false;
  bool refuseCga16_ = false;
  std::uint64_t changes_ = 0;
  Font font14_;
  Font font8_;
  std::vector<std::uint8_t> pixels_;
  std::array<std::array<unsigned char, COLS>, ROWS> chars_{};
  std::array<std::array<std::uint8_t, COLS>, ROWS> fg_{};
  std::array<std::array<std::uint8_t, COLS>, ROWS> bg_{};
};

// The Unicode code point of a CP437 character (0..255), control codes as their glyphs.
char32_t cp437ToUnicode(unsigned char c);
// UTF-8 text of CP437 characters.
std::string cp437ToUtf8(std::string_view text);

}  // namespace zeko
