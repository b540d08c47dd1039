// Setting up the TNC and the terminal modes.
#pragma once

#include <string>

#include "frame/state.h"

namespace zeko {

// Sends the TNC initialisation sequence with `path` as the unproto path.
void initTnc(State& s, const std::string& path);

}  // namespace zeko
