// Adding and editing objects and the own position.
#pragma once

#include <string>

#include "core/state.h"

namespace zeko {

// The object-type prompt: the symbol the operator chose, or the empty text.
std::string askObjectType(State& s);
void fixOwnPosition(State& s);
void addObject(State& s);
void enterLatLong(State& s);
void editStation(State& s);

}  // namespace zeko
