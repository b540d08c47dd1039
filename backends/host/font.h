// The console fonts the screen draws its text with: Linux PSF fonts (as Debian's console-setup
// package ships them, gzip-compressed), their glyphs arranged in code-page-437 order.
#pragma once

#include <string>

#include "platform/screen.h"

namespace zeko {

// Where Debian keeps its console fonts.
inline constexpr const char* CONSOLE_FONT_DIR = "/usr/share/consolefonts";

// Reads a PSF1 or PSF2 font, compressed or not, at most 8 pixels wide. Each CP437 code gets the
// glyph the font's Unicode table lists for it (a font without a table is taken to be in CP437
// order already); a character the font lacks shows as "?". Raises std::runtime_error naming the
// file when it is missing or not such a font.
Font loadConsoleFont(const std::string& path);

// Gives the screen its 8x14 and 8x8 fonts (Uni2-VGA14 and Uni2-VGA8 from `directory`).
void loadScreenFonts(Screen& screen, const std::string& directory = CONSOLE_FONT_DIR);

}  // namespace zeko
