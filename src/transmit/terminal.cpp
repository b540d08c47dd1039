// The TNC terminal mode: the operator talks to the TNC (or a connected station) directly.
#include "transmit/terminal.h"

#include "core/not_built_yet.h"

namespace zeko {

// The terminal screen and its key loop come here with TNC control.
void enterTncTerminal(State& s, std::string_view) {
  notBuiltYet(s, "TNC terminal", Caller::STATION);
}

// The talk-to terminal and the packet view come here with TNC control.
void talkTo(State& s) {
  notBuiltYet(s, "talk-to terminal");
}
void viewMode(State& s) {
  notBuiltYet(s, "packet view");
}

}  // namespace zeko
