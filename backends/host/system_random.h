// The random source on this host: uniform in [0, 1), seeded differently on every run.
#pragma once

#include <random>

#include "platform/random.h"

namespace zeko {

class SystemRandom : public Random {
 public:
  SystemRandom();
  float next() override;

 private:
  std::mt19937 generator_;
};

}  // namespace zeko
