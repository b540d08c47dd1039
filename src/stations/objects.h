// Adding and editing objects and the own position.
#pragma once

#include "frame/state.h"

namespace zeko {

void fixOwnPosition(State& s);
void addObject(State& s);
void enterLatLong(State& s);
void editStation(State& s);

}  // namespace zeko
