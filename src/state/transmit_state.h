// Transmit timers and periods, the digipeater path, the message tables.
#pragma once

#include <array>
#include <string>

namespace zeko {

struct TransmitState {
  int startupQueriesLeft = 0;     // the network queries still to send
  std::string terminalEntryText;  // what the terminal shows when it opens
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
  // The own position text of this cycle and of the one before; the change test compares them.
  std::string posText;
  std::string lastPosText;
  // One TNC command line for the next beacon handshake ("BT ..." after a position change).
  std::string pendingTncCommand;
  double lastSchedulerTime = 0;  // the clock at the previous cycle, to see midnight pass
  // The outgoing messages in their on-air form (addressee, ":", text, "{" and the number),
  // oldest first, with their periods and next-due times (entries 1..outMsgCount); the incoming
  // ones as sender padded to 9 and the information field from its ":" (entries 1..inMsgCount),
  // each with how many times it has arrived again.
  int inMsgCount = 0;
  int outMsgCount = 0;
  std::array<std::string, 11> OutMsgList;
  std::array<double, 11> msgPeriod{};
  std::array<double, 11> msgNextDue{};
  std::array<std::string, 23> InMsgList;
  std::array<int, 23> inMsgDupes{};
};

}  // namespace zeko
