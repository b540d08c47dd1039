// Setting up the TNC and the terminal modes.
#include "transmit/tnc_control.h"

namespace zeko {

// The TNC initialisation sequence is sent here once TNC control is built.
void initTnc(State&, const std::string&) {}

// The other-TNC notes and the WIDE alias come here with TNC control.
void showNonStdTncs(State&) {}
void setWideAlias(State&) {}

}  // namespace zeko
