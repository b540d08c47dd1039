// The PC speaker in the window: tones as a square wave on the sound device, played in the
// background from a bounded queue (the caller waits only while the queue is full).
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/speaker.h"

namespace zeko {

class SdlSpeaker : public Speaker {
 public:
  // Opens the sound device; without one the station runs silent.
  SdlSpeaker();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void tone(double frequencyHz, double ticks) override;
  void beep() override;
  bool audible() const { return device_ != 0; }

 private:
  struct Tone {
    double frequencyHz;
    long samplesLeft;
  };
  static void fill(void* self, Uint8* stream, int bytes);
  void fill(float* out, int samples);

  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  std::mutex mutex_;
  std::condition_variable space_;
  std::deque<Tone> queue_;
  double phase_ = 0;  // 0 .. 1 within the current square-wave cycle
};

}  // namespace zeko
