// One-line messages between stations: the incoming message handler and its acknowledgements.
#pragma once

#include <string_view>

#include "frame/state.h"

namespace zeko {

// A monitored line whose information field is a 9-character addressee, ":" and the text;
// `headerEnd` is the position of the header's ":" and `sender` the source padded to 9.
void receiveMessage(State& s, std::string_view line, int headerEnd, std::string_view sender);

}  // namespace zeko
