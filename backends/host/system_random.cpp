// The random source: 24 random bits make a float in [0, 1), so 1 itself can never come out.
#include "host/system_random.h"

namespace zeko {

SystemRandom::SystemRandom() : generator_(std::random_device{}()) {}

float SystemRandom::next() {
  return static_cast<float>(generator_() >> 8) / static_cast<float>(1 << 24);
}

}  // namespace zeko
