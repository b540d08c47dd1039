// Transmit timers and periods, the digipeater path, the message tables.
#pragma once

#include <array>
#include <string>

namespace zeko {

struct TransmitState {
  double posNextDue = 0;
  double bcnNextDue = 0;
  double bcnPeriod = 60;
  double posPeriod = 30;
  double objNextDueAny = 0;  // soonest due time among the uplinked objects
  double msgNextDueAny = 0;  // soonest due time among the pending messages
  int anyUplinked = 0;
  int anyMsgPending = 0;
  int netconOn = 0;
  int cwIdOn = 0;  // Morse announcement of new beacons and messages
  int msgNumber = 0;
  // The messages in the message window and the outgoing messages' next-due times (entries
  // 1..outMsgCount).
  int inMsgCount = 0;
  int outMsgCount = 0;
  std::array<double, 11> msgNextDue{};
};

}  // namespace zeko
