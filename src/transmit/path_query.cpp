// The digipeater path, the ping and the net query.
// The path editor and the ping come here; until then the keys say they are not built yet.
#include "transmit/path_query.h"

#include "core/not_built_yet.h"

namespace zeko {

void sendPing(State& s) {
  notBuiltYet(s, "ping");
}
void changeViaPath(State& s) {
  notBuiltYet(s, "path editor");
}

}  // namespace zeko
