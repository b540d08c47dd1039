// The beacon log: the running beacon list written to dated files.
#include "files/beacon_log.h"

#include "core/error_trap.h"
#include "files/file_lines.h"

namespace zeko {

void writeBeaconLog(State& s) {
  Tables& t = s.tables;
  const std::string name = "BL" + s.frame.dayTimeStamp + ".LOG";
  if (t.allCount == 0) return;
  if (isOn(s.settings.fileSavingOn) || isOn(s.files.saveNow)) {
    s.platform.screen.print(" | BEACON-LOG=" + name);
    s.files.saveNow = OFF;
    const std::string text = recordLines(t.AllBeaconList, 1, t.allCount);
    underTrap(s, name, [&] { s.platform.files.write(name, text); });
  }
  // With logging off the older entries are lost all the same: the list must make room.
  keepNewestBeacons(s);
  s.platform.speaker.beep();
}

}  // namespace zeko
