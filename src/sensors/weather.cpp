// Weather reports: the weather line on row 1 for a station that reports weather.
#include "sensors/weather.h"

#include "core/not_built_yet.h"

namespace zeko {

// The wind, temperature and rain of the entry are shown on row 1 here.
void showWxLine(State& s, int) {
  notBuiltYet(s, "weather line", Caller::STATION);
}

// The manual weather report comes here with the weather station.
void enterWxManually(State& s) {
  notBuiltYet(s, "manual weather report");
}

}  // namespace zeko
