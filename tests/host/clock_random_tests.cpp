// The real clock against the system's own reading of the time, local and UTC, and the random
// source's range.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

#include "host/real_clock.h"
#include "host/system_random.h"

namespace zeko {
namespace {

// Compares readings taken moments apart, so the clock tests allow a tolerance instead of asking
// for equality. The count of hundredths starts again at midnight, and both clock tests take their
// differences modulo this day length so that a run across midnight still passes.
constexpr std::int64_t HUNDREDTHS_A_DAY = 8'640'000;

TEST(RealClock, ReadsTheSystemTimeOfDayAndDateLocallyOrInUtc) {
  for (bool utc : {false, true}) {
    RealClock clock(utc);
    time_t now = ::time(nullptr);
    tm expected{};
    if (utc) {
      ::gmtime_r(&now, &expected);
    } else {
      ::localtime_r(&now, &expected);
    }
    std::int64_t reading = clock.hundredths();
    CalendarDate date = clock.date();
    ASSERT_GE(reading, 0);
    ASSERT_LT(reading, HUNDREDTHS_A_DAY);
    std::int64_t seconds = (expected.tm_hour * 60 + expected.tm_min) * 60 + expected.tm_sec;
    // Adding a day before the remainder keeps the result from going negative: a reading of 50 just
    // after midnight against 86399 seconds gives 50 - 8639900 + 8640000 = 150.
    std::int64_t apart = (reading - seconds * 100 + HUNDREDTHS_A_DAY) % HUNDREDTHS_A_DAY;
    // The shorter way round the day counts, so a reading one hundredth behind gives 1, not
    // 8639999.
    EXPECT_LT(std::min(apart, HUNDREDTHS_A_DAY - apart), 200) << "utc " << utc;
    // In the last second of the day the date may turn between the two readings, so it is not
    // compared then.
    if (seconds < 86399) {
      EXPECT_EQ(date.year, expected.tm_year + 1900);
      EXPECT_EQ(date.month, expected.tm_mon + 1);
      EXPECT_EQ(date.day, expected.tm_mday);
    }
  }
}

TEST(RealClock, CountsInHundredths) {
  RealClock clock;
  auto start = std::chrono::steady_clock::now();
  std::int64_t first = clock.hundredths();
  ::usleep(123000);
  std::int64_t later = clock.hundredths();
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::int64_t step = (later - first + HUNDREDTHS_A_DAY) % HUNDREDTHS_A_DAY;
  // 123 milliseconds are 12.3 hundredths, so a step from 11 to 14 passes.
  EXPECT_NEAR(static_cast<double>(step), elapsed.count() / 10.0, 2.0);
}

TEST(SystemRandom, UniformInZeroToOneAndSeededAnewEachRun) {
  SystemRandom one, two;
  double sum = 0;
  int same = 0;
  constexpr int DRAWS = 20000;
  for (int i = 0; i < DRAWS; ++i) {
    float a = one.next();
    ASSERT_GE(a, 0.0f);
    ASSERT_LT(a, 1.0f);
    sum += a;
    // Counts equal draws at the same position; two sources with one seed would agree on all 20000.
    same += a == two.next();
  }
  EXPECT_NEAR(sum / DRAWS, 0.5, 0.02);
  EXPECT_LT(same, 10);
}

}  // namespace
}  // namespace zeko
