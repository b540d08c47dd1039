// Ordering the lists by receive time and purging old beacons. Everything that belongs to an
// entry (its heard counts, mark, uplink timing, and the alarm, tracking and hook on it) moves
// with it when two entries change places.
#include "stations/ordering.h"

#include <cstdlib>
#include <utility>

#include "core/text.h"
#include "stations/lists.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// A selection on entry p moves to q and one on q to p.
void followExchange(int& index, int p, int q) {
  if (index == p)
    index = q;
  else if (index == q)
    index = p;
}

void exchangeLatest(Tables& t, int p, int q) {
  std::swap(t.LatestList[p], t.LatestList[q]);
  for (int h = 0; h < HOUR_COLUMNS; ++h) std::swap(t.HeardCounts.at(h, p), t.HeardCounts.at(h, q));
}

void exchangePosit(Tables& t, int p, int q) {
  std::swap(t.PositList[p], t.PositList[q]);
  std::swap(t.positMarked[p], t.positMarked[q]);
  std::swap(t.uplinkNextDue[p], t.uplinkNextDue[q]);
  std::swap(t.uplinkPeriod[p], t.uplinkPeriod[q]);
  followExchange(t.trackedIndex, p, q);
  followExchange(t.alarmIndex, p, q);
  followExchange(t.hookedIndex, p, q);
}

// The exchange sort on RECVED (DDHHMM compared as text) over entries 1..count. Two entries of
// equal time are never exchanged with each other, but a later one can be exchanged past them
// both, so equal times do not always keep the order they were heard in; the lists keep the
// order this sort gives. Since the key is the day of the month, the last days of a month sort
// after the first days of the next.
template <typename Table, typename Exchange>
void orderByReceived(Tables& t, const Table& table, int count, Exchange exchange) {
  for (int p = 1; p <= count; ++p)
    for (int q = p + 1; q <= count; ++q)
      if (table[q].receivedText() < table[p].receivedText()) exchange(t, p, q);
}

int daysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Both lists ordered, each announced on a cleared screen.
void orderBothLists(State& s) {
  Tables& t = s.tables;
  Screen& screen = s.platform.screen;
  screen.cls();
  screen.printLine("Ordering LATEST list with latest last.");
  orderByReceived(t, t.LatestList, t.latestCount, exchangeLatest);
  screen.printLine("Now ordering POSITS list with latest last.");
  orderByReceived(t, t.PositList, t.positCount, exchangePosit);
}

}  // namespace

bool receivedBeforeYesterday(const CalendarDate& today, int receivedDay) {
  if (today.day == 1) {
    const int lastMonth = today.month == 1 ? 12 : today.month - 1;
    const int year = today.month == 1 ? today.year - 1 : today.year;
    if (receivedDay == daysInMonth(year, lastMonth)) return false;
  }
  return std::abs(today.day - receivedDay) > 1;
}

void orderLists(State& s) {
  orderBothLists(s);
  s.frame.lastCommandKey = "L";
  showLatest(s);
}

// The LATEST screen the ordering ends on would only flash before the purge: the purge's line
// follows the ordering's on the same screen.
void killOldBeacons(State& s) {
  orderBothLists(s);
  Tables& t = s.tables;
  s.platform.screen.printLine("Now killing all BEACONS older than 1 day...");
  const CalendarDate today = s.platform.clock.date();
  int a = 1;
  while (a <= t.latestCount) {
    const int day = static_cast<int>(readNumber(left(t.LatestList[a].receivedText(), 2)));
    if (receivedBeforeYesterday(today, day))
      deleteLatest(s, a);
    else
      ++a;
  }
  s.tables.latestPageStart = 0;
  s.frame.lastCommandKey = "L";
  showLatest(s);
}

}  // namespace zeko
