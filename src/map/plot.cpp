// Drawing the stations of the position table on the map.
#include "map/plot.h"

namespace zeko {

// The map display draws stations here once it is built.
void plotStation(State&, int) {}

}  // namespace zeko
