// Tidying the lists: ordering both by receive time, latest last, and purging the beacons of
// stations not heard since the day before.
#pragma once

#include "state/state.h"

namespace zeko {

// O: orders LATEST and POSITS by RECVED (the own entries stay first) and shows LATEST.
void orderLists(State& s);
// Alt-K: orders the lists, removes every LATEST entry received neither today nor yesterday,
// and shows LATEST from its first page.
void killOldBeacons(State& s);
// Whether a beacon received on day of month `receivedDay` is more than a day old on `today`.
// Inside a month it is the plain difference of the day numbers; on the 1st the last day of the
// month before is yesterday.
bool receivedBeforeYesterday(const CalendarDate& today, int receivedDay);

}  // namespace zeko
