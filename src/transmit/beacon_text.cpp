// The own beacon text: shown (B) and edited (Alt-B).
// The beacon-text screen and editor come here; until then the keys do nothing.
#include "transmit/beacon_text.h"

namespace zeko {

void showBeaconText(State&) {}
void editBeaconText(State&) {}

}  // namespace zeko
