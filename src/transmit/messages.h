// One-line messages between stations: the incoming message handler and its acknowledgements.
#pragma once

#include <string_view>

#include "core/state.h"

namespace zeko {

// A monitored line whose information field is a 9-character addressee, ":" and the text;
// `headerEnd` is the position of the header's ":" and `sender` the source padded to 9.
void receiveMessage(State& s, std::string_view line, int headerEnd, std::string_view sender);

// E: erase the finished outgoing lines; K: kill the oldest incoming line (with the window up).
void eraseOutgoing(State& s);
void killIncoming(State& s);
// S: type and queue a one-line message.
void sendMessage(State& s);
// The message window over the map: incoming and outgoing lines.
void showMessageWindow(State& s);
// The message pass of the transmit cycle (M sends and shows at once).
void runMessagePass(State& s);

}  // namespace zeko
