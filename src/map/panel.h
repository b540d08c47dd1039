// The control panel on row 24 (every switch as a word, capitals when on), the timers line on
// row 1 (seconds to the next transmissions and the time of day), and the day-hour-minute time
// stamps of the whole program.
#pragma once

#include <string>

#include "state/state.h"

namespace zeko {

void drawStatusBox(State& s);
void drawTimersLine(State& s);
// The two-character form of a time to go: seconds below 99, whole minutes and "m" up to 599,
// ">9" from 600.
std::string formatTimeToGo(double seconds);
// dayTimeStamp, dayTimeStampSp, entryTimeStamp and the clock's day, hour and minute.
void refreshTimeStamps(State& s);

}  // namespace zeko
