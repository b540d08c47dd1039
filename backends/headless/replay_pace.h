// The pace of a replay: the clock the station runs on moves one hundredth at a time, at 1, 10
// or 60 times the real pace or as fast as the station takes it, and stands still while the
// replay is paused. The window and the headless run let the hundredths pass; this says when.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "devices/session_replay.h"
#include "headless/simulated_clock.h"
#include "platform/platform.h"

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
  // The caller let hundredths pass.
  void passed(std::int64_t hundredths = 1) { passed_ += hundredths; }
  // How many hundredths may pass now, when the station has nothing to do for `idleSeconds`
  // and the recording's next line is `untilNextLine` hundredths away: 0 while the pace says
  // wait, else 1, or at max all of them up to whichever comes first (nothing can happen in
  // between, so the station does what it would have done a hundredth at a time).
  std::int64_t hundredthsNow(double idleSeconds, std::int64_t untilNextLine);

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

// The polls of a station during a replay: after each poll of the front end's own pump, the
// replay's clock moves on as its pace allows (the front end sleeps until then when there is
// nothing else to do); at max the hundredths in which the station has nothing to do pass at
// once. `session` is the replay once the station has opened COM1:.
class ReplayPump : public EventPump {
 public:
  ReplayPump(EventPump& inner, ReplayPace& pace, SimulatedClock& clock,
             const std::unique_ptr<SessionReplay>& session)
      : inner_(inner), pace_(pace), clock_(clock), session_(session) {}
  void poll() override {
    inner_.poll();
    step(0);
  }
  void pollIdle(double seconds) override {
    inner_.pollIdle(seconds);
    step(seconds);
  }
  void busy() override { inner_.busy(); }

 private:
  void step(double idleSeconds);

  EventPump& inner_;
  ReplayPace& pace_;
  SimulatedClock& clock_;
  const std::unique_ptr<SessionReplay>& session_;
};

}  // namespace zeko
