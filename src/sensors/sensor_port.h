// Reading the sensor on channel 2: GPS/LORAN, navigation link, weather station, direction
// finder.
#pragma once

#include "core/state.h"

namespace zeko {

void readGps(State& s);
void readSatnavLine(State& s);
void readWeatherStation(State& s);
void readDirectionFinder(State& s);
// Cancels a beam heading older than three hours.
void cancelOldBeamHeading(State& s);

// Ctrl-B: a beam heading typed by the operator.
void enterBeamHeading(State& s);

}  // namespace zeko
