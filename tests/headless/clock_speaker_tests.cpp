// The simulated clock (midnight turns the date over) and the speaker recorder (tones back to
// back, a tone that finds the queue full dropped, a log of the latest tones).
#include <gtest/gtest.h>

#include <algorithm>

#include "headless/recording_speaker.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

TEST(SimulatedClock, MidnightTurnsTheDateOver) {
  struct Case {
    CalendarDate before;
    CalendarDate after;
  } cases[] = {
      {{2024, 3, 14}, {2024, 3, 15}}, {{2024, 2, 28}, {2024, 2, 29}}, {{2023, 2, 28}, {2023, 3, 1}},
      {{1900, 2, 28}, {1900, 3, 1}},  {{2000, 2, 28}, {2000, 2, 29}}, {{2024, 4, 30}, {2024, 5, 1}},
      {{1999, 12, 31}, {2000, 1, 1}},
  };
  for (const auto& c : cases) {
    SimulatedClock clock;
    clock.set(c.before, HUNDREDTHS_PER_DAY - 2);
    clock.advance(1);
    EXPECT_EQ(clock.date().day, c.before.day);
    EXPECT_DOUBLE_EQ(clock.seconds(), 86399.99);
    const std::int64_t before = clock.absoluteHundredths();
    clock.advance(1);
    EXPECT_EQ(clock.hundredths(), 0);
    EXPECT_EQ(clock.absoluteHundredths(), before + 1);
    EXPECT_EQ(clock.date().year, c.after.year);
    EXPECT_EQ(clock.date().month, c.after.month);
    EXPECT_EQ(clock.date().day, c.after.day);
  }
  EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);
}

TEST(RecordingSpeaker, TonesQueueBackToBack) {
  SimulatedClock clock;
  clock.set({2024, 1, 1}, 12 * 360000);
  RecordingSpeaker speaker(clock);
  speaker.tone(2000, 1);
  speaker.tone(2000, 18.2);  // starts when the first ends, 1/18.2 s later
  clock.advance(200);        // both are over two seconds later
  speaker.tone(800, 9.1);
  ASSERT_EQ(speaker.tones().size(), 3u);
  EXPECT_DOUBLE_EQ(speaker.tones()[0].startSeconds, 43200);
  EXPECT_NEAR(speaker.tones()[1].startSeconds, 43200 + 1 / 18.2, 1e-6);
  EXPECT_DOUBLE_EQ(speaker.tones()[2].startSeconds, 43202);
  EXPECT_EQ(speaker.logText(),
            "12:00:00.000 2000 1\n"
            "12:00:00.055 2000 18.2\n"
            "12:00:02.000 800 9.1\n");
}

TEST(RecordingSpeaker, ToneThatFindsTheQueueFullIsDropped) {
  SimulatedClock clock;
  clock.set({2024, 1, 1}, 0);
  RecordingSpeaker speaker(clock);
  // Tones of a second each: the queue takes TONE_QUEUE_CAPACITY of them, the next is dropped
  // at once; when the first has played there is room for one more, behind the others.
  for (int i = 0; i <= TONE_QUEUE_CAPACITY; ++i) speaker.tone(1000, 18.2);
  EXPECT_EQ(speaker.tones().size(), static_cast<std::size_t>(TONE_QUEUE_CAPACITY));
  clock.advance(100);
  speaker.tone(500, 18.2);
  speaker.tone(600, 18.2);
  ASSERT_EQ(speaker.tones().size(), static_cast<std::size_t>(TONE_QUEUE_CAPACITY) + 1);
  EXPECT_EQ(speaker.tones().back().frequencyHz, 500);
  EXPECT_DOUBLE_EQ(speaker.tones().back().startSeconds, TONE_QUEUE_CAPACITY);
}

TEST(RecordingSpeaker, LongRunKeepsOnlyTheLatestTones) {
  SimulatedClock clock;
  clock.set({2024, 1, 1}, 0);
  RecordingSpeaker speaker(clock);
  // A fortnight of a tone every ten seconds.
  const int tones = 14 * 8640;
  for (int i = 0; i < tones; ++i) {
    speaker.tone(1000 + i % 7, 1);
    clock.advance(1000);
  }
  ASSERT_EQ(speaker.tones().size(), TONE_LOG_CAPACITY);
  EXPECT_EQ(speaker.tones().back().frequencyHz, 1000 + (tones - 1) % 7);
  const std::string log = speaker.logText();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(TONE_LOG_CAPACITY));
}

TEST(RecordingSpeaker, BeepIsAQuarterSecondAt800Hz) {
  SimulatedClock clock;
  RecordingSpeaker speaker(clock);
  speaker.beep();
  ASSERT_EQ(speaker.tones().size(), 1u);
  EXPECT_EQ(speaker.tones()[0].frequencyHz, 800);
  EXPECT_NEAR(speaker.tones()[0].ticks / 18.2, 0.25, 1e-9);
}

}  // namespace
}  // namespace zeko
