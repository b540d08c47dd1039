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
  // The time of day and date of the second last read: the zone is looked up once a second.
  struct Reading {
    std::int64_t second = -1;  // seconds since the epoch
    int secondOfDay = 0;
    CalendarDate date;
  };
  const Reading& read(long& nanoseconds);

  bool utc_;
  Reading last_;
};

}  // namespace zeko
