// Adding and editing objects and the own position.
// The object editor comes here; until then the keys say they are not built yet.
#include "stations/objects.h"

#include "core/not_built_yet.h"

namespace zeko {

std::string askObjectType(State& s) {
  notBuiltYet(s, "symbol question");
  return {};
}
void fixOwnPosition(State& s) {
  notBuiltYet(s, "fixing the own position");
}
void addObject(State& s) {
  notBuiltYet(s, "adding an object");
}
void enterLatLong(State& s) {
  notBuiltYet(s, "entering a position");
}
void editStation(State& s) {
  notBuiltYet(s, "station editor");
}

}  // namespace zeko
