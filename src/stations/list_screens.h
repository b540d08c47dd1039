// The list screens: LATEST, POSITS, WHEN and ALL.
#pragma once

#include "frame/state.h"

namespace zeko {

// The LATEST screen: each station's latest beacon text.
void showLatest(State& s);

}  // namespace zeko
