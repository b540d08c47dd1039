// The beacon log: the running beacon list written to dated files.
#include "files/beacon_log.h"

#include "files/file_lines.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr DatedLog BEACON_LOG{"BEACON-LOG", "BL", ".LOG", keepNewestBeacons};

}  // namespace

void writeBeaconLog(State& s) {
  if (s.tables.allCount == 0) return;
  // A log the disk refused cuts the list all the same: new traffic must still show in ALL.
  writeDatedLog(s, BEACON_LOG, s.tables.AllBeaconList, s.tables.allCount);
  endDatedLog(s, BEACON_LOG);
}

void recordBeacon(State& s, const BeaconRecord& record) {
  appendAllBeacon(s, record);
  // The log cuts the list to its newest entries.
  if (allBeaconsFull(s.tables)) writeBeaconLog(s);
}

}  // namespace zeko
