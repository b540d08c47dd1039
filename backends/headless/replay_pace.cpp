// When a replay's next hundredth may pass.
#include "headless/replay_pace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <utility>

namespace zeko {

namespace {

// How long a paused replay's caller sleeps before it asks again (keys still wake the window).
constexpr std::int64_t PAUSED_MICROS = 100000;
constexpr std::int64_t HUNDREDTH_MICROS = 10000;

}  // namespace

// The first anchor is read from real_, so real_ must stay declared before anchorReal_ in the
// class.
ReplayPace::ReplayPace(int speed, RealMicros real)
    : speed_(speed), real_(std::move(real)), anchorReal_(real_()) {}

int ReplayPace::parseSpeed(std::string_view text) {
  if (text == "max") return MAX;
  for (const int speed : SPEEDS) {
    // MAX is skipped so that its number, "0", is refused and only the word "max" selects it.
    if (speed != MAX && text == std::to_string(speed)) return speed;
  }
  return -1;
}

std::int64_t ReplayPace::steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t ReplayPace::untilNext() {
  if (paused_) return PAUSED_MICROS;
  if (speed_ == MAX) return 0;
  // Counted from the anchor, not from the previous hundredth, so division remainders don't add up.
  // At x60 the first is due after 166 microseconds and the sixtieth after exactly 10000.
  const std::int64_t due = anchorReal_ + (passed_ - anchorPassed_ + 1) * HUNDREDTH_MICROS / speed_;
  return std::max<std::int64_t>(0, due - real_());
}

std::int64_t ReplayPace::hundredthsNow(double idleSeconds, std::int64_t untilNextLine) {
  if (untilNext() > 0) return 0;
  if (speed_ != MAX || paused_) return 1;
  const std::int64_t idle = std::llround(std::max(idleSeconds, 0.0) * 100);
  return std::max<std::int64_t>(1, std::min(idle, untilNextLine));
}

// Called after each change of speed or pause, so the new pace counts from this moment. Without it,
// 100 hundredths played at x1 would be reckoned again at x10, and the replay would rush to catch
// up.
void ReplayPace::reanchor() {
  anchorReal_ = real_();
  anchorPassed_ = passed_;
}

void ReplayPace::faster() {
  const auto at = std::find(std::begin(SPEEDS), std::end(SPEEDS), speed_);
  if (at + 1 < std::end(SPEEDS)) speed_ = *(at + 1);
  reanchor();
}

void ReplayPace::slower() {
  const auto at = std::find(std::begin(SPEEDS), std::end(SPEEDS), speed_);
  if (at != std::begin(SPEEDS)) speed_ = *(at - 1);
  reanchor();
}

void ReplayPace::togglePause() {
  paused_ = !paused_;
  reanchor();
}

void ReplayPace::finish() {
  speed_ = 1;
  paused_ = false;
  reanchor();
}

void ReplayPump::step(double idleSeconds) {
  // Until the session exists there is no next line to ask for, so the limit is one hundredth a
  // step.
  const std::int64_t n = pace_.hundredthsNow(idleSeconds, session_ ? session_->untilNextLine() : 1);
  if (n == 0) return;
  clock_.advance(n);
  pace_.passed(n);
}

std::string ReplayPace::speedText() const {
  if (paused_) return "pause";
  if (speed_ == MAX) return "max";
  return "x" + std::to_string(speed_);
}

}  // namespace zeko
