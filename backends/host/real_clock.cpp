// The real clock: the system time broken down in the local zone or in UTC.
#include "host/real_clock.h"

#include <time.h>

#include <algorithm>

namespace zeko {

const RealClock::Reading& RealClock::read(long& nanoseconds) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  nanoseconds = now.tv_nsec;
  if (now.tv_sec == last_.second) return last_;
  tm fields{};
  if (utc_) {
    ::gmtime_r(&now.tv_sec, &fields);
  } else {
    ::localtime_r(&now.tv_sec, &fields);
  }
  last_.second = now.tv_sec;
  // A leap second (second 60) reads as second 59 again, so the day never runs past its end.
  last_.secondOfDay = (fields.tm_hour * 60 + fields.tm_min) * 60 + std::min(fields.tm_sec, 59);
  last_.date = {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
  return last_;
}

std::int64_t RealClock::hundredths() {
  long nanoseconds = 0;
  const Reading& now = read(nanoseconds);
  return now.secondOfDay * std::int64_t{100} + nanoseconds / 10'000'000;
}

CalendarDate RealClock::date() {
  long nanoseconds = 0;
  return read(nanoseconds).date;
}

}  // namespace zeko
