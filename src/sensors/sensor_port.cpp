// The sensor on channel 2: what every reader of it shares.
#include "sensors/sensor_port.h"

#include <cmath>

#include "console/utilities.h"

namespace zeko {

namespace {

constexpr double LINE_TIMEOUT_SECONDS = 1;

}  // namespace

std::string readSensorLine(State& s, SerialChannel& channel) {
  std::string line;
  const double start = s.timer();
  while (std::fabs(s.timer() - start) < LINE_TIMEOUT_SECONDS) {
    if (channel.bytesWaiting() > 0) {
      const std::string byte = channel.read(1);
      if (byte == "\r") break;
      line += byte;
    } else {
      pollPlatform(s);
    }
  }
  return line;
}

}  // namespace zeko
