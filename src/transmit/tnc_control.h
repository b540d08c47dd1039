// Setting up the TNC and the terminal modes.
#pragma once

#include <string>

#include "core/state.h"

namespace zeko {

// Sends the TNC initialisation sequence with `path` as the unproto path, noting the up count of
// channel 1 it was sent on.
void initTnc(State& s, const std::string& path);

// N: notes on TNCs with other command sets.
void showNonStdTncs(State& s);
// Shift-F1: the TNC answers to WIDE as well.
void setWideAlias(State& s);

}  // namespace zeko
