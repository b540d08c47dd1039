// Weather reports: the weather line on row 1 for a station that reports weather.
#include "sensors/weather.h"

namespace zeko {

// The wind, temperature and rain of the entry are shown on row 1 here.
void showWxLine(State&, int) {}

// The manual weather report comes here with the weather station.
void enterWxManually(State&) {}

}  // namespace zeko
