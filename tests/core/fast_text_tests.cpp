// The quick forms of the text helpers held to their plain forms on generated text: the trailing
// blanks cut sixteen and eight at a time, a coordinate's hundredths read eight columns at once,
// the number text's shortcuts to its digits, and the short copies, fills and comparisons made
// in overlapping pieces.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/text.h"

namespace zeko {
namespace {

// Characters a blank or a digit is easily taken for: one bit away, a high byte, a control.
constexpr char NEAR_MISSES[] = {'\0', '\t', '!', '\x60', '\xa0', '\xff', '\x1f',
                                '/',  ':',  '.', '-',    '\xb0', '\xb9', 'A'};

char nearMiss(std::mt19937& random) {
  return NEAR_MISSES[random() % sizeof NEAR_MISSES];
}

// Lengths up to 100, most of them at or beside a multiple of eight.
std::size_t someLength(std::mt19937& random) {
  if (random() % 2 == 0) return random() % 101;
  const std::size_t multiple = 8 * (random() % 13);
  const int offset = static_cast<int>(random() % 3) - 1;
  return multiple == 0 && offset < 0 ? 0 : multiple + static_cast<std::size_t>(offset);
}

TEST(FastText, TrailingBlanksCutAsCharacterByCharacter) {
  std::mt19937 random(23);
  // The text starts at every offset of a buffer, so no load is aligned by chance.
  std::vector<char> buffer(128 + 16);
  for (int round = 0; round < 200000; ++round) {
    const std::size_t length = someLength(random);
    const std::size_t offset = random() % 16;
    char* text = buffer.data() + offset;
    std::memset(buffer.data(), 'X', buffer.size());  // never part of the text
    std::memset(text, ' ', length);
    // None, a few, or many other characters, anywhere; all blanks a quarter of the time.
    const std::size_t others = round % 4 == 0 || length == 0 ? 0 : random() % (length / 4 + 2);
    for (std::size_t k = 0; k < others; ++k) text[random() % length] = nearMiss(random);
    if (length > 0 && round % 7 == 0)
      text[length - 1 - random() % std::min<std::size_t>(length, 40)] = 'Z';
    const std::string_view view(text, length);
    const std::string_view fast = withoutTrailingBlanks(view);
    ASSERT_EQ(fast.data(), view.data());
    ASSERT_EQ(fast.size(), reference::withoutTrailingBlanks(view).size())
        << "\"" << std::string(view) << "\"";
  }
}

// A record of 80 columns whose columns from FROM + 1 hold a coordinate text, right or nearly.
template <std::size_t FROM, std::size_t WIDTH>
void expectHundredthsAgree(std::mt19937& random) {
  std::string record(80, ' ');
  for (int round = 0; round < 50000; ++round) {
    for (std::size_t i = 0; i < WIDTH; ++i)
      record[FROM + i] = i == WIDTH - 3 ? '.' : static_cast<char>('0' + random() % 10);
    // Every second text is spoiled in one to three places, the column after it at random.
    if (round % 2 == 1)
      for (unsigned k = 0; k <= random() % 3; ++k)
        record[FROM + random() % WIDTH] = nearMiss(random);
    record[FROM + WIDTH] = random() % 2 ? nearMiss(random) : static_cast<char>('0' + random() % 10);
    ASSERT_EQ((fixedHundredths<FROM, WIDTH>(record)),
              (reference::fixedHundredths<FROM, WIDTH>(record)))
        << "\"" << record.substr(FROM, WIDTH) << "\"";
  }
}

TEST(FastText, HundredthsReadAsCharacterByCharacter) {
  std::mt19937 random(2326);
  expectHundredthsAgree<25, 7>(random);  // a record's latitude
  expectHundredthsAgree<34, 8>(random);  // and longitude
  expectHundredthsAgree<0, 4>(random);
  expectHundredthsAgree<3, 5>(random);
  expectHundredthsAgree<60, 6>(random);
  EXPECT_EQ((fixedHundredths<25, 7>(std::string(25, ' ') + "3830.12N" + std::string(47, ' '))),
            383012);
}

// Values of every kind a float holds, most of them near where the shortcuts change hands: whole
// numbers about ten million, powers of two and their neighbours, minutes with a few decimals.
float someValue(std::mt19937& random, int round) {
  std::uniform_real_distribution<float> unit(0, 1);
  switch (round % 6) {
    case 0:  // any bit pattern: subnormal, infinite and not-a-number too
      return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    case 1: {  // a power of two or the float beside it
      const float power = std::ldexp(1.0F, static_cast<int>(random() % 80) - 40);
      const int step = static_cast<int>(random() % 3) - 1;
      return std::bit_cast<float>(std::bit_cast<std::uint32_t>(power) + step);
    }
    case 2:  // a whole number, up to well past ten million
      return static_cast<float>(random() % 30000000);
    case 3:  // minutes as a locator spreads them
      return std::round(unit(random) * 60 * 1000) / 1000;
    case 4:  // any size, either sign
      return (random() % 2 ? -1 : 1) *
             std::ldexp(unit(random), static_cast<int>(random() % 60) - 30);
    default:  // whole numbers and halves beside ten million
      return 1e7F + static_cast<float>(static_cast<int>(random() % 64) - 32) / 2;
  }
}

TEST(FastText, NumberTextAsFoundByTheFullSearch) {
  std::mt19937 random(9);
  for (int round = 0; round < 300000; ++round) {
    const float value = someValue(random, round);
    ASSERT_EQ(numberText(value).view(), reference::numberText(value).view())
        << std::bit_cast<std::uint32_t>(value);
  }
  // Every power of two a float holds, and its neighbours.
  for (int e = -149; e <= 127; ++e) {
    const auto bits = std::bit_cast<std::uint32_t>(std::ldexp(1.0F, e));
    for (std::uint32_t b : {bits - 1, bits, bits + 1}) {
      const float value = std::bit_cast<float>(b);
      ASSERT_EQ(numberText(value).view(), reference::numberText(value).view()) << b;
    }
  }
}

TEST(FastText, ShortCopiesFillsAndComparisonsAsTheLibrarys) {
  std::mt19937 random(16);
  char from[100], to[100], expected[100];
  for (int round = 0; round < 100000; ++round) {
    const std::size_t n = std::min<std::size_t>(someLength(random), 90);
    const std::size_t at = random() % 8;
    for (char& c : from) c = static_cast<char>(random());
    for (std::size_t i = 0; i < sizeof to; ++i) to[i] = expected[i] = static_cast<char>(i);
    copyShortText(to + at, from, n);
    std::memcpy(expected + at, from, n);
    ASSERT_EQ(std::string_view(to, sizeof to), std::string_view(expected, sizeof expected)) << n;
    // A text put back where it stands.
    copyShortText(to + at, to + at, n);
    ASSERT_EQ(std::string_view(to, sizeof to), std::string_view(expected, sizeof expected)) << n;

    fillBlanks(to + at, n);
    std::memset(expected + at, ' ', n);
    ASSERT_EQ(std::string_view(to, sizeof to), std::string_view(expected, sizeof expected)) << n;

    // The same characters, or one of them changed anywhere (most often at an end).
    std::string a(from, n), b = a;
    if (n > 0 && round % 3 != 0) {
      const std::size_t where = round % 3 == 1 ? (random() % 2 ? 0 : n - 1) : random() % n;
      b[where] = static_cast<char>(b[where] ^ (1 << (random() % 8)));
    }
    ASSERT_EQ(sameText(a, b), a == b) << n;
    ASSERT_FALSE(sameText(a, a + " "));
  }
}

}  // namespace
}  // namespace zeko
