// The own beacon text: shown (B) and edited (Alt-B). It lives in LatestList entry 0, the own
// station's line of the LATEST list, so that it shows in the lists like any other beacon.
#include "transmit/beacon_text.h"

#include "console/utilities.h"
#include "core/text.h"
#include "files/beacon_log.h"
#include "stations/lists.h"
#include "stations/tables.h"
#include "transmit/scheduler.h"

namespace zeko {

void showBeaconText(State& s) {
  const BeaconRecord& own = s.tables.LatestList[0];
  printAt(s, 24, 1, " Beacon Text is: " + left(own.beaconText(), 63));
  printAt(s, 25, 1, mid(own.text(), 81, 46) + spaces(26));
  s.platform.screen.box(0, s.geometry.ROW24_TOP, 639, s.geometry.ROW25_BOTTOM, 10);
}

void editBeaconText(State& s) {
  Tables& t = s.tables;
  const FrameState& f = s.frame;
  showBeaconText(s);
  openPrompt(s);
  s.platform.screen.print("Enter new Beacon Text... ");
  // The text may run on over row 24: the record holds 103 characters of it.
  const std::string text = inputLine(s, 2, BEACON_TEXT_MAX);
  if (text.empty()) return;
  t.LatestList[0] = BeaconRecord(padTo(s.settings.myCall, 9) + " " + f.dayTimeStamp + " " +
                                 f.entryTimeStamp + "/" + text);
  recordBeacon(s, t.LatestList[0]);
  s.platform.screen.box(0, s.geometry.ROW23_TOP - 1, 639, s.geometry.ROW24_TOP, 0);
  showBeaconText(s);
  // The new text goes out at the next cycle, then after 18, 38, 78 ... seconds.
  s.transmit.bcnPeriod = CHANGED_PERIOD;
  s.transmit.bcnNextDue = s.timer();
  t.latestIndex = 0;
  showLatestLine(s, 0);
}

}  // namespace zeko
