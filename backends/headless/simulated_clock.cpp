// The scripted run's clock: hundredths since midnight and a calendar date.
#include "headless/simulated_clock.h"

namespace zeko {

namespace {

bool leapYear(int year) {
  // 2000 is a leap year through the last test, while 1900 fails both.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be 1 to 12, since it indexes the table unchecked.
  return month == 2 && leapYear(year) ? 29 : DAYS[month - 1];
}

}  // namespace

CalendarDate nextDay(CalendarDate date) {
  if (date.day < daysInMonth(date.year, date.month)) {
    ++date.day;
  } else if (date.month < 12) {
    ++date.month;
    date.day = 1;
  } else {
    ++date.year;
    date.month = 1;
    date.day = 1;
  }
  return date;
}

std::int64_t dayNumber(CalendarDate date) {
  // Days from civil: counts March-based years so February's leap day falls at a year's end.
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to round down: y = -1
  // gives era -1 and year 399 of it.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear =
      (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1 January 1970, y is 1969, era 4, year 369 of it and day 306: 584388 + 135080 - 719468 =
  // 0.
  return era * 146097 + dayOfEra - 719468;
}

void SimulatedClock::set(CalendarDate date, std::int64_t hundredths) {
  date_ = date;
  hundredths_ = hundredths;
}

void SimulatedClock::advance(std::int64_t hundredths) {
  hundredths_ += hundredths;
  // A loop, because one call may cross several midnights.
  while (hundredths_ >= HUNDREDTHS_PER_DAY) {
    hundredths_ -= HUNDREDTHS_PER_DAY;
    date_ = nextDay(date_);
  }
}

std::int64_t SimulatedClock::absoluteHundredths() const {
  return dayNumber(date_) * HUNDREDTHS_PER_DAY + hundredths_;
}

}  // namespace zeko
