// The TNC terminal mode: the operator talks to the TNC (or a connected station) directly.
#include "transmit/terminal.h"

namespace zeko {

// The terminal screen and its key loop come here with TNC control.
void enterTncTerminal(State&, std::string_view) {}

// The talk-to terminal and the packet view come here with TNC control.
void talkTo(State&) {}
void viewMode(State&) {}

}  // namespace zeko
