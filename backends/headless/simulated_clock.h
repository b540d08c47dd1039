// The scripted run's clock: a count of hundredths and a date that move only when the runner
// lets time pass, one hundredth at a time; crossing midnight turns the date over.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace zeko {

constexpr std::int64_t HUNDREDTHS_PER_DAY = 24 * 60 * 60 * 100;

// A new clock reads noon of 1 January 1980, so a script that sets no clock is far from
// midnight.
class SimulatedClock : public Clock {
 public:
  std::int64_t hundredths() override { return hundredths_; }
  CalendarDate date() override { return date_; }

  // Sets the date and the time of day (hundredths since midnight, below HUNDREDTHS_PER_DAY).
  void set(CalendarDate date, std::int64_t hundredths);
  // Lets time pass; each midnight crossed moves the date on by a day.
  void advance(std::int64_t hundredths);
  // Hundredths since 1 January 1970 at midnight: a reading that keeps growing across
  // midnight, for whatever must know how long ago something was.
  std::int64_t absoluteHundredths() const;

 private:
  CalendarDate date_{1980, 1, 1};
  std::int64_t hundredths_ = 12 * 3600 * 100;
};

// The day after `date`, leap years included.
CalendarDate nextDay(CalendarDate date);
// Days since 1 January 1970 (negative before it).
std::int64_t dayNumber(CalendarDate date);

}  // namespace zeko
