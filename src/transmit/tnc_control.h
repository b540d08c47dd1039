// The TNC commands of the keys: the WIDE alias and the notes on other TNCs. The lines go out
// through the TNC link, which also sets the TNC up.
#pragma once

#include <string>
#include <string_view>

#include "link/tnc_link.h"
#include "link/tnc_setup.h"
#include "state/state.h"

namespace zeko {

// N: notes on TNCs with other command sets.
void showNonStdTncs(State& s);
// Shift-F1: the TNC answers to WIDE as well.
void setWideAlias(State& s);

}  // namespace zeko
