// The own beacon text: shown (B) and edited (Alt-B).
// The beacon-text screen and editor come here; until then the keys say they are not built yet.
#include "transmit/beacon_text.h"

#include "core/not_built_yet.h"

namespace zeko {

void showBeaconText(State& s) {
  notBuiltYet(s, "beacon text");
}
void editBeaconText(State& s) {
  notBuiltYet(s, "beacon text editor");
}

}  // namespace zeko
