// One-line messages between stations: the incoming message handler and its acknowledgements.
#include "transmit/messages.h"

#include "core/not_built_yet.h"

namespace zeko {

// Storing, acknowledging and showing a message addressed to the station comes here.
void receiveMessage(State& s, std::string_view, int, std::string_view) {
  notBuiltYet(s, "incoming messages", Caller::STATION);
}

// The message window, the message keys and the message pass come here with messages.
void eraseOutgoing(State& s) {
  notBuiltYet(s, "erasing outgoing messages");
}
void killIncoming(State& s) {
  notBuiltYet(s, "killing incoming messages");
}
void sendMessage(State& s) {
  notBuiltYet(s, "sending a message");
}
void showMessageWindow(State& s) {
  notBuiltYet(s, "message window");
}
// Every transmit cycle runs the pass: quiet, since the M key also shows the window's note.
void runMessagePass(State& s) {
  notBuiltYet(s, "message pass", Caller::STATION);
}

}  // namespace zeko
