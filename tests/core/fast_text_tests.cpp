// The quick forms of the text helpers held to their plain forms on generated text: the trailing
// blanks cut sixteen and eight at a time, a coordinate's hundredths read eight columns at once,
// and the short copies, fills and comparisons made in overlapping pieces.
#include <gtest/gtest.h>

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
