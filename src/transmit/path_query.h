// The digipeater path, the ping and the net query.
#pragma once

#include "core/state.h"

namespace zeko {

void sendPing(State& s);
void changeViaPath(State& s);

}  // namespace zeko
