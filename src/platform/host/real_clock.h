// The PC clock on this host: the system time as local time of day (or UTC, for a station whose
// PC clock is kept on UTC) in hundredths since midnight, and the date.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace zeko {

class RealClock : public Clock {
 public:
  explicit RealClock(bool utc = false) : utc_(utc) {}
  std::int64_t hundredths() override;
  CalendarDate date() override;

 private:
  bool utc_;
};

}  // namespace zeko
