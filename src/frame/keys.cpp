// The keyboard command dispatcher.
#include "frame/keys.h"

namespace zeko {

// The key commands are dispatched here once they are built; until then a key is read and
// dropped so the keyboard buffer does not fill.
void handleKey(State& s) { s.platform.keyboard.inkey(); }

}  // namespace zeko
