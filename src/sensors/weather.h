// The weather station: its lines read into the own position report, the report typed by the
// operator, and the weather line on row 1 for any station that reports weather.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// The weather text of one 15-character station line (from the symbol column on), with "/None"
// for the rain when there is no rain gauge.
std::string weatherReport(std::string_view line, bool rainGauge);
// Reads the last of the station's lines waiting on channel 2 into the own record.
void readWeatherStation(State& s);
// Shows the weather of PositList entry `index` on text row 1.
void showWxLine(State& s, int index);

// Alt-E: a weather report typed by the operator.
void enterWxManually(State& s);

}  // namespace zeko
