// The PC speaker in the window: tones as a square wave on the sound device, played in the
// background from a bounded queue (a tone that finds it full is dropped). The device is open
// only while there is something to play, so a silent station costs nothing.
#pragma once

#include <SDL.h>

#include <deque>
#include <mutex>
#include <string>

#include "platform/speaker.h"

namespace zeko {

class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker() = default;
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Without a sound device the tone is dropped and the station runs silent, which stderr says
  // once.
  void tone(double frequencyHz, double ticks) override;
  void beep() override;
  bool hasRoom() override;
  // Closes the sound device once everything queued has played. Called between the program's
  // passes.
  void closeWhenSilent();

 private:
  struct Tone {
    double frequencyHz;
    long samplesLeft;
  };
  bool openDevice();
  // Gives up on sound for the rest of the run; false.
  bool silent();
  void closeDevice();
  static void fill(void* self, Uint8* stream, int bytes);
  void fill(float* out, int samples);

  bool audioReady_ = false;  // the sound subsystem is up
  bool noSound_ = false;     // it cannot come up on this machine
  std::string noSoundReason_;
  bool reportPending_ = false;  // the operator is still to be told, once
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  std::mutex mutex_;
  std::deque<Tone> queue_;
  double phase_ = 0;  // 0 .. 1 within the current square-wave cycle
};

}  // namespace zeko
