// Pacing the station in real time.
#include "headless/real_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "host/host_channel.h"

namespace zeko {

int millisecondsToHundredth(double seconds) {
  // Whole minutes separate local time from the system clock, so hundredths begin together.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  // What is due falls on a whole hundredth: the nearest beginning, and at least the next one.
  const long long next = (micros / 10000 + 1) * 10000;
  const long long due = std::llround((static_cast<double>(micros) + seconds * 1e6) / 10000) * 10000;
  const long long left = std::max(next, due) - micros;
  // Rounded up, so the wake-up falls just inside that hundredth, never just before it.
  return static_cast<int>((left + 999) / 1000);
}

void sleepUntilDue(HostSerialPorts& ports, double seconds, int alsoFd) {
  ports.pullInput();
  std::vector<int> fds = ports.waitFds();
  if (alsoFd >= 0) fds.push_back(alsoFd);
  waitForInput(fds, millisecondsToHundredth(seconds));
}

}  // namespace zeko
