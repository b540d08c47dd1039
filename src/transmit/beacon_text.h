// The own beacon text: shown (B) and edited (Alt-B).
#pragma once

#include "core/state.h"

namespace zeko {

void showBeaconText(State& s);
void editBeaconText(State& s);

}  // namespace zeko
