// Working values of the GPS/LORAN, weather-station and direction-finder readers.
#pragma once

namespace zeko {

struct SensorState {
  int dummy = 0;
};

}  // namespace zeko
