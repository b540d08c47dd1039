// The PC clock: time of day in whole hundredths of a second since midnight, and the date.
#pragma once

#include <cstdint>

namespace zeko {

struct CalendarDate {
  int year = 1980;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Hundredths of a second since midnight, 0 .. 8,639,999.
  virtual std::int64_t hundredths() = 0;
  virtual CalendarDate date() = 0;
  // The time of day in seconds with hundredths, as the program reads its timer.
  double seconds() { return static_cast<double>(hundredths()) / 100.0; }
};

}  // namespace zeko
