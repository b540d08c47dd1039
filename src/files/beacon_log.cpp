// The beacon log: the running beacon list written to dated files.
#include "files/beacon_log.h"

#include "files/file_lines.h"
#include "stations/tables.h"

namespace zeko {

void writeBeaconLog(State& s) {
  Tables& t = s.tables;
  if (t.allCount == 0) return;
  writeLogFile(s, "BEACON-LOG", "BL" + s.frame.dayTimeStamp + ".LOG", t.AllBeaconList, 1,
               t.allCount);
  // With logging off the older entries are lost all the same: the list must make room.
  keepNewestBeacons(s);
  s.platform.speaker.beep();
}

void recordBeacon(State& s, const BeaconRecord& record) {
  appendAllBeacon(s, record);
  // The log cuts the list to its newest entries.
  if (allBeaconsFull(s.tables)) writeBeaconLog(s);
}

}  // namespace zeko
