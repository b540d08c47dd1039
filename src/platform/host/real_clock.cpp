// The real clock: the system time broken down in the local zone or in UTC.
#include "platform/host/real_clock.h"

#include <time.h>

#include <algorithm>

namespace zeko {
namespace {

struct Reading {
  tm fields{};
  long nanoseconds = 0;
};

Reading readClock(bool utc) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  Reading reading;
  if (utc) {
    ::gmtime_r(&now.tv_sec, &reading.fields);
  } else {
    ::localtime_r(&now.tv_sec, &reading.fields);
  }
  reading.nanoseconds = now.tv_nsec;
  return reading;
}

}  // namespace

std::int64_t RealClock::hundredths() {
  Reading now = readClock(utc_);
  // A leap second (second 60) reads as second 59 again, so the day never runs past its end.
  int second = std::min(now.fields.tm_sec, 59);
  return ((now.fields.tm_hour * 60 + now.fields.tm_min) * 60 + second) * std::int64_t{100} +
         now.nanoseconds / 10'000'000;
}

CalendarDate RealClock::date() {
  Reading now = readClock(utc_);
  return {now.fields.tm_year + 1900, now.fields.tm_mon + 1, now.fields.tm_mday};
}

}  // namespace zeko
