// The pace of a replay: at 10 times the real pace its lines arrive in their order at a tenth of
// their times, a replay behind its pace catches up, a paused one stands still, the speeds
// step along 1, 10, 60 and max, and a finished one goes on at the real pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/session_replay.h"
#include "headless/replay_pace.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

// A real clock that moves only when the test says.
struct FakeReal {
  std::int64_t micros = 1'000'000;
  ReplayPace::RealMicros source() {
    return [this] { return micros; };
  }
};

// Lets the hundredths pass as the window and the headless run do: one whenever the pace
// allows it, sleeping (here: moving the fake real clock) otherwise.
void runFor(ReplayPace& pace, SimulatedClock& clock, FakeReal& real, std::int64_t realMicros,
            const std::function<void()>& eachStep) {
  const std::int64_t end = real.micros + realMicros;
  while (real.micros < end) {
    if (const std::int64_t wait = pace.untilNext()) {
      real.micros += std::min(wait, end - real.micros);
      continue;
    }
    clock.advance(1);
    pace.passed();
    eachStep();
  }
}

TEST(ReplayPace, AtTenTimesTheLinesArriveInOrderAtATenthOfTheirTimes) {
  SimulatedClock clock;
  clock.set({1996, 9, 14}, 12 * 360000);
  const std::string recording =
      "recording\tZEKO 3.06\tN0ZEK\t2026-12-31 23:00:00 UTC\n"
      "clock\t1996-09-14 12:00:00.00\n"
      "1.00\tfirst\n2.50\tsecond\n2.50\tthird\n30.00\tfourth\n61.20\tfifth\n";
  SessionReplay replay(clock, parseRecording(recording), 2048);
  auto line = replay.open(2048);
  FakeReal real;
  ReplayPace pace(10, real.source());
  const std::int64_t start = real.micros;
  std::vector<std::pair<std::string, std::int64_t>> arrived;
  std::string bytes;
  runFor(pace, clock, real, 7'000'000, [&] {
    line->readAppend(bytes, line->bytesWaiting());
    for (std::size_t cr; (cr = bytes.find('\r')) != std::string::npos; bytes.erase(0, cr + 1))
      arrived.emplace_back(bytes.substr(0, cr), real.micros - start);
  });
  const std::vector<std::pair<std::string, std::int64_t>> expected = {{"first", 100'000},
                                                                      {"second", 250'000},
                                                                      {"third", 250'000},
                                                                      {"fourth", 3'000'000},
                                                                      {"fifth", 6'120'000}};
  EXPECT_EQ(arrived, expected);
}

TEST(ReplayPace, BehindItCatchesUpPausedItStandsAndTheSpeedsStepAlong) {
  FakeReal real;
  ReplayPace pace(1, real.source());
  EXPECT_EQ(pace.untilNext(), 10'000);
  // The window was busy for a tenth of a second: ten hundredths may pass at once.
  real.micros += 100'000;
  int passed = 0;
  while (pace.untilNext() == 0 && passed < 100) {
    pace.passed();
    ++passed;
  }
  EXPECT_EQ(passed, 10);
  pace.togglePause();
  EXPECT_EQ(pace.speedText(), "pause");
  real.micros += 10'000'000;
  EXPECT_GT(pace.untilNext(), 0);
  // Resumed, it goes on from there, not from where the time went while paused.
  pace.togglePause();
  EXPECT_EQ(pace.untilNext(), 10'000);

  std::vector<std::string> speeds;
  for (int i = 0; i < 4; ++i) {
    pace.faster();
    speeds.push_back(pace.speedText());
  }
  EXPECT_EQ(speeds, (std::vector<std::string>{"x10", "x60", "max", "max"}));
  EXPECT_EQ(pace.untilNext(), 0);
  // At max the station's idle time passes at once, but never past the recording's next line.
  EXPECT_EQ(pace.hundredthsNow(0.37, 100), 37);
  EXPECT_EQ(pace.hundredthsNow(0.37, 20), 20);
  EXPECT_EQ(pace.hundredthsNow(0, 20), 1);
  pace.slower();
  EXPECT_EQ(pace.speedText(), "x60");
  EXPECT_LE(pace.hundredthsNow(0.37, 100), 1);
  pace.finish();
  EXPECT_EQ(pace.speedText(), "x1");

  for (const char* text : {"1", "10", "60", "max"}) EXPECT_GE(ReplayPace::parseSpeed(text), 0);
  for (const char* text : {"0", "2", "", "MAX", "10x"}) EXPECT_EQ(ReplayPace::parseSpeed(text), -1);
}

}  // namespace
}  // namespace zeko
