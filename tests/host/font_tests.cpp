// The console fonts: Debian's 8x14 and 8x8 fonts arranged in code-page-437 order by their
// Unicode tables, PSF2 files read the same way, and a clear failure when a font is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "host/font.h"
#include "support/test_station.h"

namespace zeko {
namespace {

std::vector<std::uint8_t> glyphOf(const Font& font, int code) {
  const auto from = font.glyphs.begin() + code * font.height;
  return {from, from + font.height};
}

bool blank(const std::vector<std::uint8_t>& rows) {
  for (auto r : rows) {
    if (r) return false;
  }
  return true;
}

TEST(ConsoleFonts, DebianFontsComeInCp437Order) {
  for (const char* name : {"Uni2-VGA14", "Uni2-VGA8"}) {
    SCOPED_TRACE(name);
    const Font font = loadConsoleFont(std::string(CONSOLE_FONT_DIR) + "/" + name + ".psf.gz");
    ASSERT_EQ(font.glyphs.size(), 256u * font.height);
    const int h = font.height;
    EXPECT_TRUE(blank(glyphOf(font, ' ')));
    EXPECT_TRUE(blank(glyphOf(font, 0)));
    for (int code : {int{'A'}, int{'z'}, int{'0'}, 1, 3, 16, 17, 127, 176, 248, 254}) {
      EXPECT_FALSE(blank(glyphOf(font, code))) << "code " << code;
    }
    EXPECT_NE(glyphOf(font, 'A'), glyphOf(font, 'B'));
    EXPECT_NE(glyphOf(font, 248), glyphOf(font, '?')) << "the degree sign is the font's own";
    // The block characters say where each glyph landed.
    const auto full = glyphOf(font, 219), lower = glyphOf(font, 220), left = glyphOf(font, 221),
               right = glyphOf(font, 222), upper = glyphOf(font, 223);
    for (int y = 0; y < h; ++y) {
      EXPECT_EQ(full[y], 0xFF) << y;
      EXPECT_EQ(left[y], 0xF0) << y;
      EXPECT_EQ(right[y], 0x0F) << y;
      EXPECT_EQ(lower[y] | upper[y], 0xFF) << y;
      EXPECT_EQ(lower[y] & upper[y], 0) << y;
    }
    EXPECT_EQ(upper[0], 0xFF);
    EXPECT_EQ(lower[h - 1], 0xFF);
    // The degree sign sits high in its cell.
    const auto degree = glyphOf(font, 248);
    EXPECT_TRUE(blank({degree.begin() + h / 2, degree.end()}));
  }
}

TEST(ConsoleFonts, ScreenFontsLoadForBothRowHeights) {
  Screen screen;
  loadScreenFonts(screen);
  screen.locate(1, 1);
  screen.print("\xF8");
  int lit = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) lit += screen.point(x, y) == 15;
  }
  EXPECT_GT(lit, 0);
}

TEST(ConsoleFonts, MissingOrBrokenFontsFailWithTheFileName) {
  EXPECT_THROW(
      {
        try {
          Screen screen;
          loadScreenFonts(screen, "/nonexistent/fonts");
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/Uni2-VGA14.psf.gz"),
                    std::string::npos);
          throw;
        }
      },
      std::runtime_error);
  const ScratchFolder dir("font-tests");
  const std::string path = (dir / "broken.psf").string();
  for (const std::string& bytes : {std::string("not a font"),
                                   std::string("\x36\x04\x02\x0e"
                                               "short",
                                               9),
                                   std::string("\x72\xb5\x4a\x86\0\0\0\0", 8)}) {
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_THROW(loadConsoleFont(path), std::runtime_error) << bytes;
  }
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A four-glyph PSF2 font: glyph 1 is listed for U+00B0 (and a sequence that must not count),
// glyph 2 for "A" and U+0391, glyph 3 for "?".
TEST(ConsoleFonts, Psf2TableArrangesGlyphsAndMissingOnesShowAsQuestionMark) {
  std::string file;
  put32(file, 0x864AB572);
  put32(file, 0);   // version
  put32(file, 32);  // header size
  put32(file, 1);   // has a Unicode table
  put32(file, 4);   // glyphs
  put32(file, 6);   // bytes per glyph
  put32(file, 6);   // height
  put32(file, 8);   // width
  for (int g = 0; g < 4; ++g) file += std::string(6, static_cast<char>(0x11 * (g + 1)));
  file += "\xFF";
  file +=
      "\xC2\xB0"
      "\xFE"
      "e\xCC\x81"
      "\xFF";
  file += "A\xCE\x91\xFF";
  file += "?\xFF";
  const ScratchFolder dir("font-tests");
  const std::string path = (dir / "tiny.psfu").string();
  std::ofstream(path, std::ios::binary) << file;

  const Font font = loadConsoleFont(path);
  ASSERT_EQ(font.height, 6);
  EXPECT_EQ(glyphOf(font, 248), std::vector<std::uint8_t>(6, 0x22));
  EXPECT_EQ(glyphOf(font, 'A'), std::vector<std::uint8_t>(6, 0x33));
  EXPECT_EQ(glyphOf(font, '?'), std::vector<std::uint8_t>(6, 0x44));
  EXPECT_EQ(glyphOf(font, 'B'), std::vector<std::uint8_t>(6, 0x44));
  EXPECT_EQ(glyphOf(font, 'e'), std::vector<std::uint8_t>(6, 0x44)) << "only in a sequence";
}

}  // namespace
}  // namespace zeko
