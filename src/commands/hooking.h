// Hooking a station and the commands on it: the hook at the cursor, stepping through the
// stations with + and -, the information box, the LATEST and POSITS commands, tracking.
#pragma once

#include "state/state.h"

namespace zeko {

// Makes entry i the current station and shows its information box (not hooked).
void viewStation(State& s, int index);
// Hooks entry i and shows its information box.
void hookStation(State& s, int index);
// The information box, the cursor on the station and the hook circle.
void showStationInfo(State& s);
// Centres the map on the current station (positIndex) and shows it.
void showStationOnMap(State& s);
// Hooks the first station within reach of the cursor (Enter on the map, and every redraw while
// a station is hooked).
void hookAtCursor(State& s);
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
// Re-centres the map ahead of the tracked station (PositList entry `index`) when it nears the
// edge, and views it.
void followTrackedStation(State& s, int index);

}  // namespace zeko
