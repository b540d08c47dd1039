// Saving and reloading the whole situation (the LATEST, POSITS and ALL tables, the heard counts
// and the map view) as a backup file, and the save to BACKUP.BK when the station ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/state.h"

namespace zeko {

constexpr const char* DEFAULT_BACKUP_NAME = "BACKUP.BK";

// What a backup file holds, read back and cut to what the tables can take.
struct BackupContents {
  std::vector<BeaconRecord> latest;
  std::vector<StationRecord> posits;
  std::vector<BeaconRecord> all;
  int hourColumn = 0;
  // Hour columns 1..hourColumn, each with its rows 0..latest.size(): row 0 the hour label.
  std::vector<std::int16_t> heardCounts;
  double mapCentreLat = 0, mapCentreLon = 0, viewRange = 0;
  // The file held more entries or hour columns than the tables: the oldest were left out.
  bool cut = false;
  // The file's line of the first LATEST and POSITS entry kept, for what a check names.
  int latestFirstLine = 0, positFirstLine = 0;
};

// The most a backup file may hold: many times full tables, which take about 45 kB.
constexpr std::size_t BACKUP_BYTES_MOST = 1 << 20;

// The backup file of the tables and the view, byte for byte.
std::string backupFileText(const State& s);
// Reads a backup file. Numbers may be separated by blanks, commas or line ends; a file that
// ends before everything its first line announces raises ZekoError 62, its text naming the
// line ("line 57: the file ends early"). Of more entries or hour columns than the tables take,
// the newest (the last) are kept.
BackupContents readBackupText(std::string text);

// The writer: the FREQ/HF hint, the name question with `defaultName`, the file, and after any
// save but to BACKUP.BK the track history and beacon log as well. False when the file could
// not be written (the error trap has said why). A file of that name that the station could
// not load is first kept aside under a name of its own, so no save destroys
// what an older one kept.
bool saveBackup(State& s, const std::string& defaultName);
// Ctrl-S: saveBackup with the last FREQ/HF name loaded, or the dated BKddhhmm.BK.
void saveBackupNamed(State& s);
// The window closed, its display gone or the process told to end: BACKUP.BK written without
// questions, so that closing never loses the situation (an unloaded one kept aside first, as by
// saveBackup). A failure goes to the fatal log.
void saveOnClose(State& s);

// Ctrl-L: the listing of *.BK, the name question and its rules, then loadBackup.
void reloadBackup(State& s);
// Alt-L: BACKUP.BK without questions.
void reloadDefaultBackup(State& s);
// Replaces the tables and the view with those of the file named and shows the LATEST screen.
// A file that cannot be read, is too large or ends early changes nothing; row 24 says why,
// naming the file and the line.
void loadBackup(State& s, const std::string& name);

}  // namespace zeko
