// One-line messages between stations: the incoming message handler and its acknowledgements.
#include "transmit/messages.h"

namespace zeko {

// Storing, acknowledging and showing a message addressed to the station comes here.
void receiveMessage(State&, std::string_view, int, std::string_view) {}

}  // namespace zeko
