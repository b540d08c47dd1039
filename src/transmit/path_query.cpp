// The digipeater path, the ping and the net query.
// The path editor and the ping come here; until then the keys do nothing.
#include "transmit/path_query.h"

namespace zeko {

void sendPing(State&) {}
void changeViaPath(State&) {}

}  // namespace zeko
