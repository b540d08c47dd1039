// Reading PSF console fonts (versions 1 and 2, through zlib so gzip-compressed files read
// directly) and arranging their glyphs in code-page-437 order by the font's Unicode table.
#include "host/font.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zeko {

namespace {

constexpr std::size_t MAX_FONT_BYTES = 4 << 20;
constexpr std::uint32_t PSF2_MAGIC = 0x864AB572;
constexpr std::uint32_t PSF2_HAS_UNICODE_TABLE = 1;
constexpr std::uint8_t PSF1_MODE512 = 1;
constexpr std::uint8_t PSF1_MODEHASTAB = 2;
constexpr std::uint8_t PSF1_MODESEQ = 4;

// Shapes the console fonts draw under another code point than CP437's.
constexpr std::pair<char32_t, char32_t> ALTERNATES[] = {
    {0x25BA, 0x25B6},  // black right-pointing pointer: the triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: the triangle
};

struct ParsedFont {
  int height = 0;
  int glyphCount = 0;
  std::size_t glyphBytes = 0;
  std::size_t glyphOffset = 0;
  // First glyph listed for each code point; empty when the font has no table.
  std::map<char32_t, int> glyphOf;
};

[[noreturn]] void fail(const std::string& path, const std::string& why) {
  throw std::runtime_error("console font " + path + ": " + why);
}

std::vector<std::uint8_t> readAll(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) fail(path, "cannot be opened (is console-setup-linux installed?)");
  std::vector<std::uint8_t> data;
  std::uint8_t chunk[16384];
  int got;
  while ((got = gzread(in, chunk, sizeof chunk)) > 0) {
    data.insert(data.end(), chunk, chunk + got);
    if (data.size() > MAX_FONT_BYTES) break;
  }
  gzclose(in);
  if (got < 0) fail(path, "cannot be read");
  if (data.size() > MAX_FONT_BYTES) fail(path, "is too large for a console font");
  return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// PSF1: 16-bit code points per glyph, 0xFFFE opening the sequences, 0xFFFF ending the glyph.
ParsedFont parsePsf1(const std::vector<std::uint8_t>& d, const std::string& path) {
  ParsedFont f;
  const std::uint8_t mode = d[2];
  f.height = d[3];
  f.glyphCount = (mode & PSF1_MODE512) ? 512 : 256;
  f.glyphBytes = f.height;
  f.glyphOffset = 4;
  std::size_t at = f.glyphOffset + f.glyphBytes * f.glyphCount;
  if (f.height == 0 || at > d.size()) fail(path, "is cut short");
  if (!(mode & (PSF1_MODEHASTAB | PSF1_MODESEQ))) return f;
  for (int glyph = 0; glyph < f.glyphCount && at + 1 < d.size(); ++glyph) {
    bool inSequence = false;
    for (; at + 1 < d.size(); at += 2) {
      const char32_t u = d[at] | d[at + 1] << 8;
      if (u == 0xFFFF) {
        at += 2;
        break;
      }
      if (u == 0xFFFE) inSequence = true;
      if (!inSequence) f.glyphOf.emplace(u, glyph);
    }
  }
  return f;
}

// PSF2: UTF-8 code points per glyph, 0xFE opening the sequences, 0xFF ending the glyph.
ParsedFont parsePsf2(const std::vector<std::uint8_t>& d, const std::string& path) {
  if (d.size() < 32) fail(path, "is cut short");
  ParsedFont f;
  const std::uint32_t headerSize = le32(d, 8);
  const std::uint32_t flags = le32(d, 12);
  const std::uint32_t count = le32(d, 16);
  const std::uint32_t charSize = le32(d, 20);
  const std::uint32_t height = le32(d, 24);
  const std::uint32_t width = le32(d, 28);
  if (width == 0 || width > 8) fail(path, "is not 8 pixels wide");
  if (height == 0 || height > 64 || charSize != height || count == 0 || count > 65536) {
    fail(path, "has a glyph size the screen cannot use");
  }
  f.height = static_cast<int>(height);
  f.glyphCount = static_cast<int>(count);
  f.glyphBytes = charSize;
  f.glyphOffset = headerSize;
  std::size_t at = static_cast<std::size_t>(headerSize) + std::size_t{charSize} * count;
  if (headerSize < 32 || at > d.size()) fail(path, "is cut short");
  if (!(flags & PSF2_HAS_UNICODE_TABLE)) return f;
  for (int glyph = 0; glyph < f.glyphCount && at < d.size(); ++glyph) {
    bool inSequence = false;
    while (at < d.size()) {
      const std::uint8_t lead = d[at];
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t u = extra == 0 ? lead : lead & (0x3F >> extra);
      ++at;
      for (int i = 0; i < extra && at < d.size(); ++i, ++at) u = u << 6 | (d[at] & 0x3F);
      if (!inSequence) f.glyphOf.emplace(u, glyph);
    }
  }
  return f;
}

}  // namespace

Font loadConsoleFont(const std::string& path) {
  const std::vector<std::uint8_t> data = readAll(path);
  ParsedFont parsed;
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    parsed = parsePsf1(data, path);
  } else if (data.size() >= 4 && le32(data, 0) == PSF2_MAGIC) {
    parsed = parsePsf2(data, path);
  } else {
    fail(path, "is not a PSF font");
  }
  if (parsed.glyphOf.empty() && parsed.glyphCount < 256) fail(path, "has fewer than 256 glyphs");

  auto glyphFor = [&](unsigned char code) {
    if (parsed.glyphOf.empty()) return static_cast<int>(code);
    char32_t u = cp437ToUnicode(code);
    for (const auto& [wanted, drawn] : ALTERNATES) {
      if (u == wanted && !parsed.glyphOf.contains(u)) u = drawn;
    }
    auto found = parsed.glyphOf.find(u);
    if (found == parsed.glyphOf.end()) found = parsed.glyphOf.find(U'?');
    return found == parsed.glyphOf.end() ? -1 : found->second;
  };

  Font font;
  font.height = parsed.height;
  font.glyphs.assign(static_cast<std::size_t>(parsed.height) * 256, 0);
  for (int code = 0; code < 256; ++code) {
    const int glyph = glyphFor(static_cast<unsigned char>(code));
    if (glyph < 0) continue;
    const std::uint8_t* from = data.data() + parsed.glyphOffset + parsed.glyphBytes * glyph;
    std::copy(from, from + parsed.height, font.glyphs.begin() + code * parsed.height);
  }
  return font;
}

void loadScreenFonts(Screen& screen, const std::string& directory) {
  Font font14 = loadConsoleFont(directory + "/Uni2-VGA14.psf.gz");
  Font font8 = loadConsoleFont(directory + "/Uni2-VGA8.psf.gz");
  screen.setFonts(std::move(font14), std::move(font8));
}

}  // namespace zeko
