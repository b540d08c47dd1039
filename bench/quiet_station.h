// A station that draws nothing while lines come in: row 25 held by the hook on the own station
// (which no full table drops), the LATEST screen under a full message window. The intake's own
// cost is what remains.
#pragma once

#include "state/state.h"
#include "transmit/messages.h"

namespace zeko {

inline void holdScreenStill(State& s) {
  s.tables.hooked = ON;
  s.tables.hookedIndex = 0;
  s.frame.currentScreen = ScreenKind::Latest;
  s.frame.msgWindowShown = ON;
  // As many messages as the window holds, covering every LATEST line.
  s.transmit.outMsgCount = OUT_MSG_CAPACITY;
  s.transmit.inMsgCount = MSG_LINES_MAX - OUT_MSG_CAPACITY;
}

}  // namespace zeko
