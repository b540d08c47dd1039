// The scripted run's speaker: a log of tones with their simulated start times.
#include "headless/recording_speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zeko {

namespace {

constexpr std::int64_t MICROSECONDS_PER_DAY = 86400LL * 1000000;

// Up to seven significant digits without trailing zeros: 800.0 prints as "800" and 18.25 as
// "18.25".
std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

}  // namespace

void RecordingSpeaker::tone(double frequencyHz, double ticks) {
  const std::int64_t now = clock_.absoluteHundredths() * 10000;
  while (!ends_.empty() && ends_.front() <= now) ends_.pop_front();
  // A dropped tone leaves both the log and lastEnd_ untouched, so it doesn't delay the tones after
  // it.
  if (static_cast<int>(ends_.size()) >= TONE_QUEUE_CAPACITY) return;
  // With now at 5.00 s and the last tone ending at 5.25 s, this one starts at 5.25 s; after a
  // silence it starts at now.
  const std::int64_t start = std::max(now, lastEnd_);
  const std::int64_t day = start / MICROSECONDS_PER_DAY;
  tones_.push_back(
      {day, static_cast<double>(start - day * MICROSECONDS_PER_DAY) / 1e6, frequencyHz, ticks});
  lastEnd_ = start + std::llround(ticks / TICKS_PER_SECOND * 1e6);
  ends_.push_back(lastEnd_);
}

void RecordingSpeaker::beep() {
  tone(BEEP_FREQUENCY_HZ, BEEP_TICKS);
}

// Counts the tones still playing without removing the ended ones, which tone() does. Both treat a
// tone that ends exactly now as over, so they agree on when there is room.
bool RecordingSpeaker::hasRoom() {
  const std::int64_t now = clock_.absoluteHundredths() * 10000;
  const auto playing = [now](std::int64_t end) { return end > now; };
  return std::count_if(ends_.begin(), ends_.end(), playing) < TONE_QUEUE_CAPACITY;
}

std::string RecordingSpeaker::logText() const {
  std::string text;
  for (const ToneRecord& t : tones_) {
    // Rounded once to whole milliseconds before splitting, so the parts carry correctly: 3661.5 s
    // becomes 3661500 and prints as 01:01:01.500.
    const long long millis = std::llround(t.startSeconds * 1000);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02lld:%02lld:%02lld.%03lld", millis / 3600000,
                  millis / 60000 % 60, millis / 1000 % 60, millis % 1000);
    text += std::string(stamp) + " " + numberText(t.frequencyHz) + " " + numberText(t.ticks) + "\n";
  }
  return text;
}

}  // namespace zeko
