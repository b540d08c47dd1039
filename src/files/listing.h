// The directory listing the reload and replay pages show: the names matching a pattern.
#pragma once

#include <string_view>

#include "state/state.h"

namespace zeko {

// The names of the data directory matching `pattern`, five to a line in columns of 16, from
// the text cursor on; the cursor ends on the line after them.
void showFileListing(State& s, std::string_view pattern);

}  // namespace zeko
