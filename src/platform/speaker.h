// The PC speaker: tones queued in the background and a beep.
#pragma once

namespace zeko {

constexpr double TICKS_PER_SECOND = 18.2;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Queues a tone of the frequency for a number of clock ticks (1/18.2 s). A frequency
  // below 37 Hz is a rest of that length.
  virtual void tone(double frequencyHz, double ticks) = 0;
  virtual void beep() = 0;
};

}  // namespace zeko
