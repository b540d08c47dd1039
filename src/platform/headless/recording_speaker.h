// The scripted run's speaker: logs every tone with the simulated time it starts. Tones play
// back to back, so a tone starts when the one before it ends or now, whichever is later.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/simulated_clock.h"
#include "platform/speaker.h"

namespace zeko {

struct ToneRecord {
  std::int64_t startDay = 0;  // days since 1 January 1970
  double startSeconds = 0;    // seconds since midnight of that day
  double frequencyHz = 0;
  double ticks = 0;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(SimulatedClock& clock) : clock_(clock) {}

  // While the queue is full, tone() calls this to let simulated time pass. Without it the
  // queue never fills.
  void setWait(std::function<void()> wait) { wait_ = std::move(wait); }

  void tone(double frequencyHz, double ticks) override;
  void beep() override;

  const std::vector<ToneRecord>& tones() const { return tones_; }
  // One tone a line: start time (HH:MM:SS.sss), frequency in Hz, length in ticks.
  std::string logText() const;
  bool hasRoom() override;

 private:
  std::int64_t nowMicroseconds() const;
  int tonesPending() const;

  SimulatedClock& clock_;
  std::function<void()> wait_;
  std::vector<ToneRecord> tones_;
  // When each tone ends, in microseconds since 1970: what the queue holds.
  std::vector<std::int64_t> ends_;
};

}  // namespace zeko
