// The random source: uniform in [0, 1).
#pragma once

namespace zeko {

class Random {
 public:
  virtual ~Random() = default;
  virtual float next() = 0;
};

}  // namespace zeko
