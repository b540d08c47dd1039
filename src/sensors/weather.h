// Weather reports: the weather line on row 1 for a station that reports weather.
#pragma once

#include "core/state.h"

namespace zeko {

// Shows the weather of PositList entry `index` on text row 1.
void showWxLine(State& s, int index);

// Alt-E: a weather report typed by the operator.
void enterWxManually(State& s);

}  // namespace zeko
