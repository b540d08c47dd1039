// The random source of a headless run: the same numbers on every run, so a script that
// passes once passes every time.
#pragma once

#include <cstdint>
#include <random>

#include "platform/random.h"

namespace zeko {

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
  // Uniform in [0, 1): 24 random bits, all a single-precision fraction holds.
  float next() override { return static_cast<float>(engine_() >> 8) / 16777216.0f; }

 private:
  std::mt19937 engine_;
};

}  // namespace zeko
