// Text and number helpers shared by every subsystem.
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zeko {

std::string mid(std::string_view text, int start, int length) {
  return std::string(midView(text, start, length));
}

std::string left(std::string_view text, int length) {
  if (length <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

std::string right(std::string_view text, int length) {
  if (length <= 0) return {};
  const auto n = static_cast<std::size_t>(length);
  if (n >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - n));
}

std::string padTo(std::string_view text, int width) {
  std::string out(text.substr(0, std::min(text.size(), static_cast<std::size_t>(width))));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

namespace {

// The significant digits of a number text (trailing zeros dropped) and the decimal exponent of
// the first one.
struct Digits {
  char digit[9];
  int count = 0;
  int exponent = 0;
};

// The digits of a scientific text d.ddde[+-]xx.
Digits digitsOf(std::string_view text) {
  Digits d;
  const auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9' && d.count < 9) d.digit[d.count++] = c;
  d.exponent = static_cast<int>(readNumber(text.substr(e + 1)));
  while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
  return d;
}

// The shortest form of any length that reads back as a value, in scientific form, and the
// count of its digits.
struct ShortestForm {
  char buffer[32];
  std::string_view text;
  int significant = 0;
};

ShortestForm shortestForm(float value) {
  ShortestForm form;
  const auto written = std::to_chars(form.buffer, form.buffer + sizeof form.buffer, value,
                                     std::chars_format::scientific);
  form.text = std::string_view(form.buffer, static_cast<std::size_t>(written.ptr - form.buffer));
  for (char c : form.text.substr(0, form.text.find('e')))
    if (c >= '0' && c <= '9') ++form.significant;
  return form;
}

// The digits of the shortest form (at most 7 digits) that reads back as the same positive
// single-precision value, found by trying each precision in turn. No precision below the digit
// count of the shortest form of any length can read back, so the search starts there.
Digits searchedDigits(float value, const ShortestForm& shortest) {
  char rounded[32];
  std::string_view text;
  for (int precision = std::clamp(shortest.significant, 1, 7); precision <= 7; ++precision) {
    const auto written = std::to_chars(rounded, rounded + sizeof rounded, value,
                                       std::chars_format::scientific, precision - 1);
    text = std::string_view(rounded, static_cast<std::size_t>(written.ptr - rounded));
    // Almost always the form rounded to the shortest's digit count is the shortest itself,
    // which reads back without being read.
    if (text == shortest.text) break;
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (back == value) break;
  }
  return digitsOf(text);
}

constexpr std::uint32_t MANTISSA_BITS = 0x007FFFFF;

// The same digits, mostly without the search.
Digits shortestDigits(float value) {
  const ShortestForm shortest = shortestForm(value);
  // Away from a power of two the values that read back lie evenly about this one, so a
  // shortest form of at most seven digits is also the one rounded to that many digits.
  if (shortest.significant <= 7 && (std::bit_cast<std::uint32_t>(value) & MANTISSA_BITS) != 0)
    return digitsOf(shortest.text);
  return searchedDigits(value, shortest);
}

// The same digits always searched for, a whole number's too.
Digits plainDigits(float value) {
  return searchedDigits(value, shortestForm(value));
}

// A whole number below 10 million is its own shortest form: no other form of at most seven
// digits lies within half a unit of it.
bool smallWholeNumber(float value) {
  return value < 1e7F && value == std::floor(value);
}

Digits wholeNumberDigits(float value) {
  Digits d;
  char reversed[8];
  int n = 0;
  for (auto whole = static_cast<std::uint32_t>(value); whole > 0 || n == 0; whole /= 10)
    reversed[n++] = static_cast<char>('0' + whole % 10);
  d.exponent = n - 1;
  while (n > 0) d.digit[d.count++] = reversed[--n];
  while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
  return d;
}

// The digits of a positive value, a whole number's the quick way.
Digits numberDigits(float value) {
  return smallWholeNumber(value) ? wholeNumberDigits(value) : shortestDigits(value);
}

// The number text written to `out` (room for 16 characters), with the digits DIGITS gives; its
// length.
template <Digits (*DIGITS)(float)>
std::size_t numberChars(double number, char (&out)[NUMBER_TEXT_MAX]) {
  const float value = static_cast<float>(number);
  if (value == 0.0f || std::isnan(value)) return std::string_view(" 0").copy(out, 2);
  std::size_t n = 0;
  out[n++] = value < 0 ? '-' : ' ';
  if (std::isinf(value)) return n + std::string_view("INF").copy(out + n, 3);
  const float magnitude = std::fabs(value);
  const Digits d = DIGITS(magnitude);
  const auto put = [&](char c, int times = 1) {
    for (int i = 0; i < times; ++i) out[n++] = c;
  };
  const auto putDigits = [&](int from, int to) {
    for (int i = from; i < to; ++i) out[n++] = d.digit[i];
  };
  if (d.exponent >= 7 || d.exponent < -7) {
    putDigits(0, 1);
    if (d.count > 1) {
      put('.');
      putDigits(1, d.count);
    }
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    put('E');
    put(d.exponent < 0 ? '-' : '+');
    put(static_cast<char>('0' + e / 10));
    put(static_cast<char>('0' + e % 10));
  } else if (d.exponent < 0) {
    put('.');
    put('0', -d.exponent - 1);
    putDigits(0, d.count);
  } else if (d.count <= d.exponent + 1) {
    putDigits(0, d.count);
    put('0', d.exponent + 1 - d.count);
  } else {
    putDigits(0, d.exponent + 1);
    put('.');
    putDigits(d.exponent + 1, d.count);
  }
  return n;
}

}  // namespace

NumberText numberText(double value) {
  char text[NUMBER_TEXT_MAX];
  return NumberText(std::string_view(text, numberChars<numberDigits>(value, text)));
}

NumberText reference::numberText(double value) {
  char text[NUMBER_TEXT_MAX];
  return NumberText(std::string_view(text, numberChars<plainDigits>(value, text)));
}

std::string_view withoutLeadingBlank(std::string_view number) {
  return !number.empty() && number[0] == ' ' ? number.substr(1) : number;
}

std::string numText(double value) {
  return std::string(numberText(value).view());
}

std::string numPrint(double value) {
  return std::string(numberText(value).view()) + " ";
}

std::string numTextTrim(double value) {
  return std::string(withoutLeadingBlank(numberText(value)));
}

namespace {

constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// A plain decimal of at most this many digits is exact as a whole number in a double.
constexpr int PLAIN_DIGITS_MAX = 15;

// The full reader, for a number with an exponent or too many digits: the number's characters,
// with D for E and without a plus sign, copied to the stack (or, for an absurdly long one, to
// a string).
double readLongNumber(std::string_view digits) {
  char stack[64];
  std::string heap;
  char* number = stack;
  if (digits.size() > sizeof stack) {
    heap.resize(digits.size());
    number = heap.data();
  }
  for (std::size_t k = 0; k < digits.size(); ++k)
    number[k] = digits[k] == 'D' || digits[k] == 'd' ? 'E' : digits[k];
  double value = 0;
  std::from_chars(number, number + digits.size(), value);
  return value;
}

}  // namespace

double readNumber(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t end = i;
  const bool negative = end < size && text[end] == '-';
  if (end < size && (text[end] == '+' || text[end] == '-')) ++end;
  // A plain decimal ("-12.5", "3905.92") is read as its digits, a whole number, divided by a
  // power of ten: both exact in a double, so the one rounding of the division gives the
  // nearest double, as the full reader does.
  std::int64_t whole = 0;
  int count = 0;
  int decimals = 0;
  const auto takeDigits = [&] {
    for (; end < size; ++end) {
      const unsigned digit = static_cast<unsigned char>(text[end]) - unsigned{'0'};
      if (digit > 9) break;
      if (++count <= PLAIN_DIGITS_MAX) whole = whole * 10 + digit;
    }
  };
  takeDigits();
  if (end < size && text[end] == '.') {
    ++end;
    const int before = count;
    takeDigits();
    decimals = count - before;
  }
  if (count == 0) return 0;
  bool exponent = false;
  if (end < size &&
      (text[end] == 'E' || text[end] == 'e' || text[end] == 'D' || text[end] == 'd')) {
    std::size_t e = end + 1;
    if (e < size && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < size && text[e] >= '0' && text[e] <= '9') {
      while (e < size && text[e] >= '0' && text[e] <= '9') ++e;
      end = e;
      exponent = true;
    }
  }
  if (!exponent && count <= PLAIN_DIGITS_MAX) {
    const double value = static_cast<double>(whole) / POWERS_OF_TEN[decimals];
    return negative ? -value : value;
  }
  if (text[i] == '+') ++i;
  return readLongNumber(text.substr(i, end - i));
}

double intPart(double value) {
  return std::floor(value);
}

}  // namespace zeko
