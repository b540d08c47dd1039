// Text and number helpers every subsystem uses: 1-based position helpers for the fixed-column
// records, the number text of the whole program, and the forgiving number reader. The helpers
// run on every line heard that work on many characters at once keep their plain forms beside
// them in `reference`, the forms they must always agree with.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/plain_text.h"

namespace zeko {

// Characters `start` (1-based) to `start + length - 1`, cut at the end of the text; with no
// length, to the end. A start past the end gives the empty text.
std::string mid(std::string_view text, int start, int length = -1);
// The same characters without copying them, for the paths taken on every line heard.
inline std::string_view midView(std::string_view text, int start, int length = -1) {
  const auto from = static_cast<std::size_t>(start < 1 ? 0 : start - 1);
  if (from >= text.size() || length == 0) return {};
  if (length < 0) return text.substr(from);
  return text.substr(from, static_cast<std::size_t>(length));
}
std::string left(std::string_view text, int length);
std::string right(std::string_view text, int length);
// 1-based position of `what` in `text` searching from `start`; 0 when absent. An empty `what`
// is found at `start` when start lies within the text.
// Inline: the intake looks for the header's ">" and ":" in every line heard.
inline int instr(std::string_view text, std::string_view what, int start = 1) {
  if (start < 1) start = 1;
  const auto from = static_cast<std::size_t>(start - 1);
  if (from > text.size()) return 0;
  if (what.empty()) return from < text.size() ? start : 0;
  const auto at = what.size() == 1 ? text.find(what[0], from) : text.find(what, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
// `n` characters copied, inline: the texts of a record are a few dozen characters, which a call
// to the library's copy would cost more than it moves. Two copies that may overlap each other
// cover any length between one width and twice it. The texts do not overlap, or are the same
// characters (a record's own text put back where it stands).
inline void copyShortText(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}
// `n` blanks, inline, the same way.
inline void fillBlanks(char* to, std::size_t n) {
  constexpr char BLANKS[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                               ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, BLANKS, 16);
    std::memcpy(to + n - 16, BLANKS, 16);
  } else if (n >= 8) {
    std::memcpy(to, BLANKS, 8);
    std::memcpy(to + n - 8, BLANKS, 8);
  } else if (n >= 4) {
    std::memcpy(to, BLANKS, 4);
    std::memcpy(to + n - 4, BLANKS, 4);
  } else if (n > 0) {
    to[0] = ' ';
    to[n / 2] = ' ';
    to[n - 1] = ' ';
  }
}
// Whether two texts read the same, compared inline the same way (the record texts compared on
// every line heard are a few dozen characters).
inline bool sameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  const auto differ = [&](std::size_t at, auto width) {
    decltype(width) x, y;
    std::memcpy(&x, p + at, sizeof x);
    std::memcpy(&y, q + at, sizeof y);
    return x != y;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (differ(i, std::uint64_t{})) return false;
    return !differ(n - 8, std::uint64_t{});
  }
  if (n >= 4) return !differ(0, std::uint32_t{}) && !differ(n - 4, std::uint32_t{});
  return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}
// Replaces characters from `start` (1-based) with `with`, never changing the text's length.
template <typename Text>
void setMid(Text& text, int start, std::string_view with) {
  if (start < 1) return;
  const auto from = static_cast<std::size_t>(start - 1);
  for (std::size_t i = 0; i < with.size() && from + i < text.size(); ++i) text[from + i] = with[i];
}

// Text of at most N characters held in place, for the short texts built on every line heard
// (a coordinate pair, a course and speed): no heap. What does not fit is cut off, as a record
// column cuts it.
template <std::size_t N>
class ShortText {
 public:
  ShortText() = default;
  ShortText(std::string_view text) { append(text); }
  ShortText(const char* text) { append(text); }
  ShortText& operator=(std::string_view text) { return assign(text); }
  ShortText& operator=(const char* text) { return assign(text); }

  ShortText& assign(std::string_view text) {
    size_ = 0;
    return append(text);
  }

  ShortText& append(std::string_view text) {
    const std::size_t n = text.size() < N - size_ ? text.size() : N - size_;
    text.copy(chars_ + size_, n);
    size_ += n;
    return *this;
  }
  // Blank-padded or cut to `width` (at most N).
  ShortText& padTo(std::size_t width) {
    if (width > N) width = N;
    for (std::size_t i = size_; i < width; ++i) chars_[i] = ' ';
    size_ = width;
    return *this;
  }
  std::string_view view() const { return std::string_view(chars_, size_); }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return chars_[i]; }
  char& operator[](std::size_t i) { return chars_[i]; }

  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  template <typename Stream>
  friend decltype(auto) operator<<(Stream& out, const ShortText& text) {
    return out << text.view();
  }

 private:
  char chars_[N] = {};
  std::size_t size_ = 0;
};

// Whether the text ends in `tail`, compared inline.
inline bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && sameText(text.substr(text.size() - tail.size()), tail);
}

// The last `count` characters (all of a shorter text), without copying them.
[[gnu::always_inline]] inline std::string_view lastCharacters(std::string_view text, int count) {
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  return n >= text.size() ? text : text.substr(text.size() - n);
}

namespace reference {
// The text without its trailing blanks, one character at a time: the plain form of
// withoutTrailingBlanks.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}
}  // namespace reference

// The records end in long runs of blanks: they are passed many at a time.
[[gnu::always_inline]] inline std::string_view withoutTrailingBlanks(std::string_view text) {
  constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020ULL;
  std::size_t n = text.size();
#if defined(__SSE2__)
  // Thirty-two at a time where the processor compares sixteen at once.
  const __m128i blanks = _mm_set1_epi8(' ');
  const auto blankBits = [&](std::size_t from) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks)));
  };
  for (; n >= 32; n -= 32) {
    // Bit k stands for character k of the thirty-two: the highest one set is the last
    // non-blank.
    const std::uint32_t other = ~((blankBits(n - 16) << 16) | blankBits(n - 32));
    if (other != 0) return text.substr(0, n - static_cast<std::size_t>(std::countl_zero(other)));
  }
  if (n >= 16) {
    const std::uint32_t other = ~blankBits(n - 16) & 0xFFFFU;
    if (other != 0)
      return text.substr(0, n + 16 - static_cast<std::size_t>(std::countl_zero(other)));
    n -= 16;
  }
#endif
  for (std::uint64_t word; n >= 8; n -= 8) {
    std::memcpy(&word, text.data() + n - 8, sizeof word);
    // Once the blanks are cleared, the blanks ending the word are the zero bytes at its last
    // character's end.
    if (const std::uint64_t other = word ^ EIGHT_BLANKS; other != 0) {
      const int zeroBits = std::endian::native == std::endian::little ? std::countl_zero(other)
                                                                      : std::countr_zero(other);
      return text.substr(0, n - static_cast<std::size_t>(zeroBits / 8));
    }
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

namespace reference {

// The hundredths in a coordinate text of digits, a point and two digits ("3830.12" holds
// 383012), or -1 for any other text, one character at a time. A processor that stores its
// words highest byte first reads the records' coordinates this way.
inline std::int64_t plainHundredths(std::string_view text) {
  if (text.size() < 4) return -1;
  const std::size_t point = text.size() - 3;
  if (text[point] != '.') return -1;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == point) continue;
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// fixedHundredths of the same columns.
template <std::size_t FROM, std::size_t WIDTH>
std::int64_t fixedHundredths(std::string_view record) {
  return plainHundredths(record.substr(FROM, WIDTH));
}

}  // namespace reference

// Eight characters at once, the first in the lowest byte.
inline std::uint64_t eightCharacters(std::string_view text, std::size_t from) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + from, sizeof word);
  return word;
}

// Whether each of the eight characters is a digit.
inline bool eightDigits(std::uint64_t word) {
  constexpr std::uint64_t HIGH = 0xF0F0F0F0F0F0F0F0ULL;
  return ((word & HIGH) | (((word + 0x0606060606060606ULL) & HIGH) >> 4)) == 0x3333333333333333ULL;
}

// The number eight digits read, the first the highest.
inline std::int64_t eightDigitValue(std::uint64_t word) {
  word = ((word & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
  word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  return static_cast<std::int64_t>(((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
}

// plainHundredths of the WIDTH columns of a record from column FROM + 1 ("DDMM.mm" or
// "DDDMM.mm"), read eight columns at a time (the record reaches at least eight columns past
// FROM): the point is dropped and the digits before it moved up behind leading zeros, so the
// eight characters left are all digits exactly when the text is plain hundredths. Inline: the
// movement filter reads four of them for most reports heard.
template <std::size_t FROM, std::size_t WIDTH>
[[gnu::always_inline]] inline std::int64_t fixedHundredths(std::string_view record) {
  static_assert(WIDTH >= 4 && WIDTH <= 8);
  if constexpr (std::endian::native != std::endian::little)
    return reference::fixedHundredths<FROM, WIDTH>(record);
  constexpr std::size_t BEFORE_POINT = WIDTH - 3;
  constexpr std::size_t ZEROS = 8 - (BEFORE_POINT + 2);
  const std::uint64_t word = eightCharacters(record, FROM);
  if (((word >> (8 * BEFORE_POINT)) & 0xFF) != '.') return -1;
  const std::uint64_t digits =
      (0x3030303030303030ULL >> (8 * (8 - ZEROS))) |
      ((word & (~std::uint64_t{0} >> (8 * (8 - BEFORE_POINT)))) << (8 * ZEROS)) |
      (((word >> (8 * (BEFORE_POINT + 1))) & 0xFFFF) << 48);
  return eightDigits(digits) ? eightDigitValue(digits) : -1;
}

// What a control byte heard on the air (codes 0 to 31 and 127) becomes where a heard line enters
// the station: every file holds records one a line, and a line feed, carriage return or ctrl-Z
// inside a record would end it or the file.
constexpr char CONTROL_MARK = '~';
inline bool isControlByte(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}
// Whether any of the eight bytes of a word is a control byte: a byte below 32, and a byte of 127
// turned to 0, borrow when 32 (or 1) is taken from it, which sets its high bit where it had none.
inline bool controlByteIn(std::uint64_t word) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGHS = ONES * 0x80;
  const std::uint64_t del = word ^ (ONES * 0x7f);
  return ((((word - ONES * 0x20) & ~word) | ((del - ONES) & ~del)) & HIGHS) != 0;
}
// Each control byte of the text replaced by CONTROL_MARK, in place; the length stays. The intake
// runs this over every line heard, which holds none as a rule: eight bytes are looked at at once
// up to the first word that holds one.
inline void markControls(std::string& text) {
  char* const bytes = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (std::uint64_t word; i + 8 <= n; i += 8) {
    std::memcpy(&word, bytes + i, sizeof word);
    if (controlByteIn(word)) break;
  }
  for (; i < n; ++i)
    if (isControlByte(bytes[i])) bytes[i] = CONTROL_MARK;
}
inline std::string markedControls(std::string_view text) {
  std::string marked(text);
  markControls(marked);
  return marked;
}

// Blank-padded on the right and cut to exactly `width` characters.
std::string padTo(std::string_view text, int width);
std::string spaces(int count);

// The number text of a single-precision value: its shortest decimal form of at most seven
// significant digits, no leading zero before the point, a leading blank or minus; no exponent
// for ordinary values ("  .75" is " .75", 12.5 is " 12.5", -3 is "-3").
std::string numText(double value);
// numText held in place, for the texts built on every line heard.
constexpr std::size_t NUMBER_TEXT_MAX = 16;
using NumberText = ShortText<NUMBER_TEXT_MAX>;
NumberText numberText(double value);
namespace reference {
// numberText with the digits of every value found by trying each precision in turn: the plain
// form numberText's quicker ways to the same digits must agree with.
NumberText numberText(double value);
}  // namespace reference
// A number text without the leading blank of a positive value.
std::string_view withoutLeadingBlank(std::string_view number);
// A number as the screen and files print it: numText and a trailing blank.
std::string numPrint(double value);
// numText without the leading blank of a positive value.
std::string numTextTrim(double value);
// Reads a number the forgiving way: leading blanks skipped, the rest after the number ignored,
// no number gives 0.
double readNumber(std::string_view text);

// A value as the program holds its numbers: single precision. Texts that branch on a value and
// print it (coordinate minutes, the locator's subsquares) take both from the held value, so a
// computed 9.99999999999986 that prints as 10 also counts as 10.
inline float heldValue(double value) {
  return static_cast<float>(value);
}

// The largest whole number not above the value.
double intPart(double value);

}  // namespace zeko
