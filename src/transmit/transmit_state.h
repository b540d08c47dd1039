// Transmit timers and periods, the digipeater path, the message tables.
#pragma once

#include <string>

namespace zeko {

struct TransmitState {
  double posNextDue = 0;
  double bcnNextDue = 0;
  double bcnPeriod = 60;
  double posPeriod = 30;
  int msgNumber = 0;
};

}  // namespace zeko
