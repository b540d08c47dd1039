// What the backup, track-history and beacon-log files keep between commands: the default name
// of the next ctrl-S and the one-shot switch a named save sets.
#pragma once

#include <set>
#include <string>

namespace zeko {

struct FilesState {
  // The FREQ or HF file last loaded: the default name of the next ctrl-S save.
  std::string backupBaseName;
  // Set by a named save: the next track-history and beacon-log writes happen even with
  // logging (ctrl-G) off; each write clears it.
  int saveNow = 0;
  // The names (upper-cased) of the backup files a load failed on: the next save to such a name
  // keeps the file aside first, so that a file the station could not read is never lost.
  std::set<std::string> unloadedBackups;
  // The text of the last dated log written, kept so that the next one reuses its room.
  std::string logText;
};

}  // namespace zeko
