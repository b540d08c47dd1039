// Saving and reloading the whole situation (the LATEST, POSITS and ALL tables, the heard counts
// and the map view) as a backup file, and the quit dialogue that saves it to BACKUP.BK.
#pragma once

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
  // The file held more entries or hour columns than the tables: the surplus was left out.
  bool cut = false;
};

// The backup file of the tables and the view, byte for byte.
std::string backupFileText(const State& s);
// Reads a backup file. Numbers may be separated by blanks, commas or line ends; a file that
// ends before everything its first line announces raises ZekoError 62.
BackupContents readBackupText(std::string text);

// The writer: the FREQ/HF hint, the name question with `defaultName`, the file, and after any
// save but to BACKUP.BK the track history and beacon log as well. False when the file could
// not be written (the error trap has said why).
bool saveBackup(State& s, const std::string& defaultName);
// Ctrl-S: saveBackup with the last FREQ/HF name loaded, or the dated BKddhhmm.BK.
void saveBackupNamed(State& s);
// Q: the quit page; "Q" there saves to BACKUP.BK and ends the program, any other key goes on.
void quitDialogue(State& s);
// The window closed, its display gone or the process told to end: BACKUP.BK written without
// questions, so that closing never loses the situation, then the TNC handed over as Q does
// with the beacon interval Enter gives. A failure goes to the fatal log.
void saveOnClose(State& s);

// Ctrl-L: the listing of *.BK, the name question and its rules, then loadBackup.
void reloadBackup(State& s);
// Alt-L: BACKUP.BK without questions.
void reloadDefaultBackup(State& s);
// Replaces the tables and the view with those of the file named and shows the LATEST screen.
// A file that cannot be read or ends early changes nothing.
void loadBackup(State& s, const std::string& name);

}  // namespace zeko
