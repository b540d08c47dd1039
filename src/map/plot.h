// Drawing the stations of the position table on the map: each with its symbol in a colour that
// tells what kind of report it is and how old, its callsign, heading vector, dead-reckoned
// position and direction-finding bearing line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// Every station from the last entry down to the own station, which is drawn last, on top.
void plotAllStations(State& s);
// Unpacks PositList entry `index` and draws it over the picture.
void plotStation(State& s, int index);
// A station whose stored position moved (storePosition said so), on the map screen only: the
// tracked station first keeps the map ahead of it, then the station is drawn where it now is.
void showMovedStation(State& s, int index);
// Draws a station from its unpacked fields (a track-history line during replay).
void plotStationFields(State& s, const StationFields& r);
// The line from the station along its course for `distance` nautical miles (at most four
// times the range), with a circle at its start; returns where it ends.
GeoPoint drawCourseLine(State& s, const StationFields& r, double distance, int colour,
                        std::uint16_t style);
// Hours since a time stamp (a marker and DDHHMM; "z" for zulu): a day of the month after
// today is last month's, a stamp up to 0.1 hours ahead counts as that old, 48 at most.
double reportAgeHours(const State& s, std::string_view stamp);
// The colour a station's symbol is drawn in now: what kind of report it is and how old.
int stationColourNow(const State& s, const StationFields& r);
// "Displaying Just" and the chosen symbol on row 1.
void showJustBanner(State& s);

// J, once the operator has chosen a symbol (empty: none): only marked stations and those with
// that symbol are shown.
void showJustSymbol(State& s, const std::string& symbol);
// #: only the marked stations (and those of the chosen symbol).
void showMarkedOnly(State& s);
// D and X: dead reckoning and bearing lines on and off.
void toggleDeadReckoning(State& s);
void toggleDfLines(State& s);

}  // namespace zeko
