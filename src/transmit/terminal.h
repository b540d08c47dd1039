// The TNC terminal mode: the operator talks to the TNC (or a connected station) directly.
#pragma once

#include <string_view>

#include "frame/state.h"

namespace zeko {

// Enters terminal mode with `entryText` shown as its first screen line.
void enterTncTerminal(State& s, std::string_view entryText);

}  // namespace zeko
