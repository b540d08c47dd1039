// The benchmarks' event pump: every poll lets one hundredth of simulated time pass, and nothing
// else happens.
#pragma once

#include "headless/simulated_clock.h"
#include "platform/platform.h"

namespace zeko {

class StepPump : public EventPump {
 public:
  explicit StepPump(SimulatedClock& clock) : clock_(clock) {}
  void poll() override { clock_.advance(1); }

 private:
  SimulatedClock& clock_;
};

}  // namespace zeko
