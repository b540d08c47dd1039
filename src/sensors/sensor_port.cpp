// Reading the sensor on channel 2: GPS/LORAN, navigation link, weather station, direction
// finder. The readers are built with the sensors; until then each does nothing.
#include "sensors/sensor_port.h"

namespace zeko {

void readGps(State&) {}
void readSatnavLine(State&) {}
void readWeatherStation(State&) {}
void readDirectionFinder(State&) {}
void cancelOldBeamHeading(State&) {}

void enterBeamHeading(State&) {}

}  // namespace zeko
