// Pacing the station in real time.
#include "platform/headless/real_time.h"

#include <chrono>

#include "platform/host/host_channel.h"

namespace zeko {

int millisecondsToNextHundredth() {
  // Whole minutes separate local time from the system clock, so hundredths begin together.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  const long long left = 10000 - micros % 10000;
  // Rounded up, so the wake-up falls just inside the next hundredth, never just before it.
  return static_cast<int>((left + 999) / 1000);
}

void sleepUntilNextHundredth(HostSerialPorts& ports) {
  ports.pullInput();
  waitForInput(ports.waitFds(), millisecondsToNextHundredth());
}

}  // namespace zeko
