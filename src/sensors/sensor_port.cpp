// Reading the sensor on channel 2: GPS/LORAN, navigation link, weather station, direction
// finder. The readers are built with the sensors; until then each says it is not built yet.
#include "sensors/sensor_port.h"

#include "core/not_built_yet.h"

namespace zeko {

void readGps(State& s) {
  notBuiltYet(s, "GPS reader", Caller::STATION);
}
void readSatnavLine(State& s) {
  notBuiltYet(s, "navigation link", Caller::STATION);
}
void readWeatherStation(State& s) {
  notBuiltYet(s, "weather station", Caller::STATION);
}
void readDirectionFinder(State& s) {
  notBuiltYet(s, "direction finder", Caller::STATION);
}
void cancelOldBeamHeading(State& s) {
  notBuiltYet(s, "beam heading expiry", Caller::STATION);
}

void enterBeamHeading(State& s) {
  notBuiltYet(s, "beam heading");
}

}  // namespace zeko
