// The pace of a replay: the clock the station runs on moves one hundredth at a time, at 1, 10
// or 60 times the real pace or as fast as the station takes it, and stands still while the
// replay is paused. The window and the headless run let the hundredths pass; this says when.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zeko {

class ReplayPace {
 public:
  // Microseconds of a steady real clock.
  using RealMicros = std::function<std::int64_t()>;
  // The speeds a replay runs at, slowest first; 0 is as fast as the station takes it.
  static constexpr int SPEEDS[] = {1, 10, 60, 0};
  static constexpr int MAX = 0;

  explicit ReplayPace(int speed, RealMicros real = steadyMicros);

  // "1", "10", "60" or "max" as a speed; -1 for any other text.
  static int parseSpeed(std::string_view text);

  // 0 when the next hundredth may pass now, else the real microseconds until it may (a
  // replay behind its pace catches up without waiting).
  std::int64_t untilNext();
  // The caller let a hundredth pass.
  void passed() { ++passed_; }

  void faster();
  void slower();
  void togglePause();
  // The recording has been played: the clock goes on at the real pace, so the final
  // situation stays as it was.
  void finish();

  int speed() const { return speed_; }
  bool paused() const { return paused_; }
  // "x1", "x10", "x60", "max", or "pause" while paused.
  std::string speedText() const;

  static std::int64_t steadyMicros();

 private:
  void reanchor();

  int speed_;
  bool paused_ = false;
  RealMicros real_;
  std::int64_t anchorReal_;
  std::int64_t passed_ = 0;
  std::int64_t anchorPassed_ = 0;
};

}  // namespace zeko
