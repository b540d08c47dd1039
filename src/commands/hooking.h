// The commands on stations: stepping through them with + and -, letting go of the hook,
// deleting the hooked station, the LATEST and POSITS line commands, the weather stations.
#pragma once

#include "map/station_hook.h"
#include "state/state.h"

namespace zeko {

// + and -: the next or previous station, wrapping through the own station.
void cycleStation(State& s, int step);
// U: lets go of the hooked station and silences the alarm.
void unhook(State& s);
// Del on the map: removes the hooked station (never the own one) and redraws.
void deleteHookedStation(State& s);
// Enter on a LATEST or POSITS line: the commands on that entry.
void latestCommands(State& s, int line);
void positCommands(State& s, int line);
// Alt-W: the next weather station in the position table.
void nextWeatherStation(State& s);

}  // namespace zeko
