// The sensor on channel 2: what every reader of it shares.
#pragma once

#include <string>

#include "state/state.h"

namespace zeko {

// One line from the sensor channel: up to its carriage return (not included), or what came
// within a second. Leading line feeds stay: each reader takes them the way its device needs.
std::string readSensorLine(State& s, SerialChannel& channel);

}  // namespace zeko
