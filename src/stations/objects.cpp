// Adding and editing objects and the own position.
// The object editor comes here; until then the keys do nothing.
#include "stations/objects.h"

namespace zeko {

std::string askObjectType(State&) {
  return {};
}
void fixOwnPosition(State&) {}
void addObject(State&) {}
void enterLatLong(State&) {}
void editStation(State&) {}

}  // namespace zeko
