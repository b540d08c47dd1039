// The PC speaker: tones queued in the background and a beep.
#pragma once

namespace zeko {

constexpr double TICKS_PER_SECOND = 18.2;
// The beep: 800 Hz for a quarter of a second.
constexpr double BEEP_FREQUENCY_HZ = 800;
constexpr double BEEP_TICKS = 0.25 * TICKS_PER_SECOND;
// Tones waiting to be played. A tone that finds the queue full is dropped: the station never
// waits for its speaker, and the tones of a flood of new stations are noise anyway.
constexpr int TONE_QUEUE_CAPACITY = 32;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Queues a tone of the frequency for a number of clock ticks (1/18.2 s). A frequency
  // below 37 Hz, or of 20000 Hz and above (inaudible), is a rest of that length.
  virtual void tone(double frequencyHz, double ticks) = 0;
  virtual void beep() = 0;
  // Whether the queue takes one more tone now. A caller with many tones to play (Morse)
  // waits for room, polling the platform, rather than lose them.
  virtual bool hasRoom() = 0;
};

}  // namespace zeko
