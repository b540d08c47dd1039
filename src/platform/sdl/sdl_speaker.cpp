// The PC speaker as a square wave on the sound device.
#include "platform/sdl/sdl_speaker.h"

#include <cmath>

namespace zeko {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr float LOUDNESS = 0.15f;
// Below this the PC's speaker call is a rest; from the highest up it is the inaudible tone
// the Morse announcement times its silences with, which a square wave here would alias into
// a whistle.
constexpr double LOWEST_TONE_HZ = 37;
constexpr double HIGHEST_TONE_HZ = 20000;

}  // namespace

SdlSpeaker::~SdlSpeaker() {
  closeDevice();
  if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::openDevice() {
  if (device_ != 0) return true;
  if (noSound_) return false;
  if (!audioReady_) {
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    noSound_ = !audioReady_;
    if (noSound_) return false;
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
  if (device_ == 0) {
    noSound_ = true;
    return false;
  }
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::closeDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  queue_.clear();
}

void SdlSpeaker::tone(double frequencyHz, double ticks) {
  if (ticks <= 0 || !openDevice()) return;
  const long samples = std::lround(ticks / TICKS_PER_SECOND * sampleRate_);
  std::unique_lock lock(mutex_);
  space_.wait(lock, [this] { return static_cast<int>(queue_.size()) < TONE_QUEUE_CAPACITY; });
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
  bool popped = false;
  for (int i = 0; i < samples; ++i) {
    while (!queue_.empty() && queue_.front().samplesLeft <= 0) {
      queue_.pop_front();
      popped = true;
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
  if (popped) space_.notify_all();
}

}  // namespace zeko
