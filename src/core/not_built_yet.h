// The one marker of everything the station does not do yet: a command still to be built says
// so on row 24 ("Not built yet: quit dialogue") instead of doing nothing, and the station goes on.
// Every caller is listed below; each goes when its command is built, and the marker with the last.
#pragma once

#include <string_view>

#include "core/state.h"

namespace zeko {

// Where the call comes from: a key the operator pressed, which gets the note every time, or a
// step the station runs by itself on what it hears or on its clock, which stays off the
// screen: row 24 then holds the beacon just heard or the packet view, and a note would hide
// them. Those steps are marked and listed all the same.
enum class Caller { KEY, STATION };

// Leaves "Not built yet: <what>" for row 24 (the last one of a pass is shown).
void notBuiltYet(State& s, std::string_view what, Caller caller = Caller::KEY);
// Puts the note left in this pass on row 24, over whatever the command drew, and keeps the
// text cursor where it was. The main loop calls it at the end of every pass.
void showNotBuiltNote(State& s);

// The callers, by what the operator does or what the station runs them from:
//
//   Ctrl-B       enterBeamHeading      sensors/sensor_port    "beam heading"
//   Alt-E        enterWxManually       sensors/weather        "manual weather report"
//
// Steps the station runs by itself (Caller::STATION, no note):
//
//   hour change        cancelOldBeamHeading  sensors/sensor_port    "beam heading expiry"
//   sensor bytes       readGps               sensors/sensor_port    "GPS reader"
//   sensor bytes       readSatnavLine        sensors/sensor_port    "navigation link"
//   sensor bytes       readWeatherStation    sensors/sensor_port    "weather station"
//   sensor bytes       readDirectionFinder   sensors/sensor_port    "direction finder"
//   "$" packets        decodeSentence        sensors/nmea           "NMEA sentences"
//   $GPVTG lines       decodeVtg             sensors/nmea           "NMEA course and speed"
//   weather station    showWxLine            sensors/weather        "weather line"

}  // namespace zeko
