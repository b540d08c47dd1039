// The scripted run's speaker: logs every tone with the simulated time it starts. Tones play
// back to back, so a tone starts when the one before it ends or now, whichever is later; a tone
// that finds the queue full is dropped, as the window's speaker drops it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/headless/simulated_clock.h"
#include "platform/speaker.h"

namespace zeko {

struct ToneRecord {
  std::int64_t startDay = 0;  // days since 1 January 1970
  double startSeconds = 0;    // seconds since midnight of that day
  double frequencyHz = 0;
  double ticks = 0;
};

// The log keeps the latest tones only, so a run of weeks stays the size of a short one.
constexpr std::size_t TONE_LOG_CAPACITY = 4096;

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(SimulatedClock& clock) : clock_(clock) {}

  void tone(double frequencyHz, double ticks) override;
  void beep() override;

  // The latest TONE_LOG_CAPACITY tones played, oldest first.
  const std::deque<ToneRecord>& tones() const { return tones_; }
  // One tone a line: start time (HH:MM:SS.sss), frequency in Hz, length in ticks.
  std::string logText() const;
  bool hasRoom() override;

 private:
  SimulatedClock& clock_;
  std::deque<ToneRecord> tones_;
  // When each queued tone ends, in microseconds since 1970, in the order they play: what the
  // queue holds once the ended ones are gone from its front.
  std::deque<std::int64_t> ends_;
  std::int64_t lastEnd_ = 0;
};

}  // namespace zeko
