// The PC speaker as a square wave on the sound device.
#include "sdl/sdl_speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace zeko {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr float LOUDNESS = 0.15f;
// Below this the PC's speaker call is a rest; from the highest up it is the inaudible tone
// the Morse announcement times its silences with, which a square wave here would alias into
// a whistle.
constexpr double LOWEST_TONE_HZ = 37;
constexpr double HIGHEST_TONE_HZ = 20000;

// While it lives, what the sound libraries print on stderr as they look for a device (a
// machine without a sound card or without a runtime directory makes them talk a lot) goes
// nowhere; the speaker says in one line of its own when there is no sound.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlSpeaker::~SdlSpeaker() {
  closeDevice();
  if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::openDevice() {
  if (device_ != 0) return true;
  if (noSound_) return false;
  const QuietStderr quiet;
  if (!audioReady_) {
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioReady_) return silent();
  }
  SDL_AudioSpec want{};
  want.freq = SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlSpeaker::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return silent();
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlSpeaker::silent() {
  noSound_ = true;
  noSoundReason_ = SDL_GetError();
  reportPending_ = true;
  return false;
}

void SdlSpeaker::closeDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  queue_.clear();
}

void SdlSpeaker::tone(double frequencyHz, double ticks) {
  if (ticks <= 0) return;
  if (!openDevice()) {
    if (reportPending_) {
      reportPending_ = false;
      std::cerr << "zeko: no sound (" << noSoundReason_ << "); the station runs silent\n";
    }
    return;
  }
  const long samples = std::lround(ticks / TICKS_PER_SECOND * sampleRate_);
  std::lock_guard lock(mutex_);
  if (static_cast<int>(queue_.size()) < TONE_QUEUE_CAPACITY)
    queue_.push_back({frequencyHz, samples});
}

void SdlSpeaker::beep() {
  tone(BEEP_FREQUENCY_HZ, BEEP_TICKS);
}

bool SdlSpeaker::hasRoom() {
  // Without a device the next tone opens it, or finds no sound and is dropped.
  if (device_ == 0) return true;
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size()) < TONE_QUEUE_CAPACITY;
}

void SdlSpeaker::closeWhenSilent() {
  if (device_ == 0) return;
  {
    std::lock_guard lock(mutex_);
    if (!queue_.empty()) return;
  }
  closeDevice();
}

void SdlSpeaker::fill(void* self, Uint8* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<float*>(stream),
                                       bytes / static_cast<int>(sizeof(float)));
}

void SdlSpeaker::fill(float* out, int samples) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < samples; ++i) {
    while (!queue_.empty() && queue_.front().samplesLeft <= 0) {
      queue_.pop_front();
    }
    if (queue_.empty()) {
      out[i] = 0;
      continue;
    }
    Tone& t = queue_.front();
    --t.samplesLeft;
    if (t.frequencyHz < LOWEST_TONE_HZ || t.frequencyHz >= HIGHEST_TONE_HZ) {
      out[i] = 0;
      continue;
    }
    out[i] = phase_ < 0.5 ? LOUDNESS : -LOUDNESS;
    phase_ += t.frequencyHz / sampleRate_;
    phase_ -= std::floor(phase_);
  }
}

}  // namespace zeko
