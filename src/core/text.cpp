// Text and number helpers shared by every subsystem.
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zeko {

std::string mid(std::string_view text, int start, int length) {
  return std::string(midView(text, start, length));
}

std::string_view midView(std::string_view text, int start, int length) {
  if (start < 1) start = 1;
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= text.size() || length == 0) return {};
  if (length < 0) return text.substr(from);
  return text.substr(from, static_cast<std::size_t>(length));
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

int instr(std::string_view text, std::string_view what, int start) {
  if (start < 1) start = 1;
  const auto from = static_cast<std::size_t>(start - 1);
  if (from > text.size()) return 0;
  if (what.empty()) return from < text.size() ? start : 0;
  const auto at = text.find(what, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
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

// Digits and decimal exponent of the shortest form (at most 7 digits) that reads back as the
// same single-precision value.
void shortestDigits(float value, std::string& digits, int& exponent) {
  char buffer[32];
  // No precision below the digit count of the shortest form that reads back can read back, so
  // the search starts there.
  const auto shortest =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  int significant = 0;
  for (const char* c = buffer; c < shortest.ptr && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') ++significant;
  std::string_view text;
  for (int precision = std::clamp(significant, 1, 7); precision <= 7; ++precision) {
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, precision - 1);
    text = std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer));
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (back == value) break;
  }
  // text is d.ddde[+-]xx
  const auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  exponent = static_cast<int>(readNumber(text.substr(e + 1)));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string numText(double number) {
  const float value = static_cast<float>(number);
  if (value == 0.0f || std::isnan(value)) return " 0";
  std::string sign = value < 0 ? "-" : " ";
  if (std::isinf(value)) return sign + "INF";
  std::string digits;
  int exponent = 0;
  shortestDigits(std::fabs(value), digits, exponent);
  const int count = static_cast<int>(digits.size());
  std::string body;
  if (exponent >= 7 || exponent < -7) {
    body = digits.substr(0, 1);
    if (count > 1) body += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    body += std::string(exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") +
            std::to_string(magnitude);
  } else if (exponent < 0) {
    body = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    body = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    body = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return sign + body;
}

std::string numPrint(double value) {
  return numText(value) + " ";
}

std::string numTextTrim(double value) {
  std::string text = numText(value);
  return text[0] == ' ' ? text.substr(1) : text;
}

namespace {

// The value of a plain decimal ("-12.5", "3905.92") of at most 15 digits, without an exponent:
// its digits as a whole number divided by a power of ten, both exact in a double, so the one
// rounding of the division gives the nearest double, as the full reader does. Anything else
// is left to the full reader.
std::optional<double> plainDecimal(std::string_view number) {
  static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t k = 0;
  const bool negative = k < number.size() && number[k] == '-';
  if (negative) ++k;
  std::int64_t digits = 0;
  int count = 0;
  int decimals = -1;
  for (; k < number.size(); ++k) {
    const char c = number[k];
    if (c == '.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 15) return std::nullopt;
    digits = digits * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  const double value = static_cast<double>(digits) / POWERS[std::max(decimals, 0)];
  return negative ? -value : value;
}

}  // namespace

double readNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t end = i;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  bool anyDigit = false;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end, anyDigit = true;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end, anyDigit = true;
  }
  if (!anyDigit) return 0;
  if (end < text.size() &&
      (text[end] == 'E' || text[end] == 'e' || text[end] == 'D' || text[end] == 'd')) {
    std::size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
      while (e < text.size() && text[e] >= '0' && text[e] <= '9') ++e;
      end = e;
    }
  }
  if (text[i] == '+') ++i;
  if (const auto quick = plainDecimal(text.substr(i, end - i))) return *quick;
  // The number's characters, with D for E and without a plus sign, copied to the stack (or, for
  // an absurdly long one, to a string).
  const std::string_view digits = text.substr(i, end - i);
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

double intPart(double value) {
  return std::floor(value);
}

}  // namespace zeko
