// Text and number helpers every subsystem uses: 1-based position helpers for the fixed-column
// records, the number text of the whole program, and the forgiving number reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
