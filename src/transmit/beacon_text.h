// The own beacon text: shown (B) and edited (Alt-B).
#pragma once

#include "frame/state.h"

namespace zeko {

void showBeaconText(State& s);
void editBeaconText(State& s);

}  // namespace zeko
