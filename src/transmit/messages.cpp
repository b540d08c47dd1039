// One-line messages between stations: the incoming message handler and its acknowledgements.
#include "transmit/messages.h"

namespace zeko {

// Storing, acknowledging and showing a message addressed to the station comes here.
void receiveMessage(State&, std::string_view, int, std::string_view) {}

// The message window, the message keys and the message pass come here with messages.
void eraseOutgoing(State&) {}
void killIncoming(State&) {}
void sendMessage(State&) {}
void showMessageWindow(State&) {}
void runMessagePass(State&) {}

}  // namespace zeko
