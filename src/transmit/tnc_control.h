// Setting up the TNC: the initialisation sequence, the WIDE alias and the notes on other TNCs.
// The lines themselves go out through the TNC link.
#pragma once

#include <string>
#include <string_view>

#include "link/tnc_link.h"
#include "state/state.h"

namespace zeko {

// Sends the TNC initialisation sequence with `path` as the unproto path, noting the up count of
// channel 1 it was sent on.
void initTnc(State& s, const std::string& path);

// N: notes on TNCs with other command sets.
void showNonStdTncs(State& s);
// Shift-F1: the TNC answers to WIDE as well.
void setWideAlias(State& s);

}  // namespace zeko
