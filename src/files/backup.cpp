// Saving and reloading the whole situation, and the quit dialogue.
// The backup file is a contract with files operators keep and edit: line 1 the four counts in
// print zones of 14 columns, line 2 the map view, then the records, then the heard counts.
#include "files/backup.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "console/error_trap.h"
#include "console/utilities.h"
#include "core/text.h"
#include "core/text_file.h"
#include "files/beacon_log.h"
#include "files/file_lines.h"
#include "files/listing.h"
#include "files/track_history.h"
#include "map/view.h"
#include "platform/error.h"
#include "stations/lists.h"

namespace zeko {

namespace {

constexpr int PRINT_ZONE_WIDTH = 14;
// The hour columns a day of counts fills; the heard-count table never holds more between two
// hour changes.
constexpr int HOUR_COLUMNS_KEPT = 23;
// Larger counts than any file can hold lines for: reading stops at the file's end long before.
constexpr double MOST_ENTRIES_READ = 1e9;

// A count of line 1 as a number of entries: a negative or unreadable count gives none, as an
// empty loop would.
long long entriesOf(double value) {
  if (!(value >= 1)) return 0;
  return static_cast<long long>(std::floor(std::min(value, MOST_ENTRIES_READ)));
}

// A packet count (or an hour label): a whole number of at least 0.
std::int16_t heardCountOf(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::floor(value), 0.0, 32767.0));
}

// The lists find a station by its first nine characters, so a list the file gives must name
// each station once, the own station not among them, each name ended by the blank of column 10.
// The records stand on consecutive lines from `firstLine`, which the error names.
template <typename Record>
void checkStationNames(const std::vector<Record>& records, int firstLine, const Record& own,
                       const char* listName) {
  std::set<std::string> seen{own.callsign()};
  int line = firstLine;
  for (const Record& record : records) {
    if (record.key().back() != ' ' || !seen.insert(record.callsign()).second)
      throw ZekoError(ERR_INPUT_PAST_END, "line " + std::to_string(line) + ": " + listName +
                                              " entry " + rtrim(record.callsign()) +
                                              " is not one station");
    ++line;
  }
}

// `count` lines of the file, of which the last `kept` are taken (the newest: every list grows
// at its end); the older ones are read and passed over, so that what follows stays in step.
template <typename Record>
std::vector<Record> readRecords(TextFileReader& file, long long count, int kept, bool& cut,
                                int& firstLine) {
  std::vector<Record> records;
  const long long firstKept = std::max<long long>(1, count - kept + 1);
  for (long long i = 1; i <= count; ++i) {
    if (i == firstKept) firstLine = file.lineNumber();
    std::string line = file.lineInput();
    // An older file may hold control bytes heard on the air: kept as the station stores them.
    markControls(line);
    if (i >= firstKept)
      records.emplace_back(line);
    else
      cut = true;
  }
  return records;
}

// A name with no "." at or after character `from` gets ".BK".
std::string withBackupExtension(std::string name, int from) {
  if (instr(name, ".", from) == 0) name += ".BK";
  return name;
}

bool isFrequencyName(std::string_view name) {
  const std::string start = upper(left(name, 4));
  return start == "FREQ" || start.starts_with("HF");
}

// Ctrl-L's short forms: digits alone are a frequency, FREQ on VHF, HF on HF.
std::string reloadName(std::string answer, bool hf) {
  answer = upper(answer);
  const bool digitsOnly =
      std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digitsOnly && !hf && answer.size() <= 4) answer = "FREQ" + answer;
  if (digitsOnly && hf && answer.size() <= 6) answer = "HF" + answer;
  return withBackupExtension(answer, 2);
}

void applyBackup(State& s, const BackupContents& b) {
  Tables& t = s.tables;
  const auto clearFrom = [](auto& table, std::size_t first) {
    for (std::size_t i = first; i < table.size(); ++i) table[i].clear();
  };
  t.latestCount = static_cast<int>(b.latest.size());
  std::copy(b.latest.begin(), b.latest.end(), t.LatestList.begin() + 1);
  clearFrom(t.LatestList, b.latest.size() + 1);
  t.positCount = static_cast<int>(b.posits.size());
  std::copy(b.posits.begin(), b.posits.end(), t.PositList.begin() + 1);
  clearFrom(t.PositList, b.posits.size() + 1);
  t.allCount = static_cast<int>(b.all.size());
  std::copy(b.all.begin(), b.all.end(), t.AllBeaconList.begin() + 1);
  clearFrom(t.AllBeaconList, b.all.size() + 1);

  // Objects that were uplinked when the file was written are shown, not transmitted again.
  for (int i = 1; i <= t.positCount; ++i) {
    if (t.PositList[i].marker() == '+') t.PositList[i].setMarker('*');
    t.positMarked[i] = 0;
  }
  t.HeardCounts = HeardCountTable{};
  t.hourColumn = b.hourColumn;
  std::size_t cell = 0;
  for (int h = 1; h <= t.hourColumn; ++h)
    for (int r = 0; r <= t.latestCount; ++r) t.HeardCounts.at(h, r) = b.heardCounts[cell++];

  s.map.mapCentreLat = b.mapCentreLat;
  s.map.mapCentreLon = b.mapCentreLon;
  s.map.viewRange = b.viewRange;
  t.latestIndex = t.positIndex = t.alarmIndex = t.trackedIndex = -1;
  t.hooked = OFF;
  t.hookedIndex = -1;
}

// Everything line 1 announces, in the order written; the reader raises 62 at the file's end.
// Of more hour columns than a day, the newest are kept, with the rows of the entries kept.
void readContents(TextFileReader& file, BackupContents& b) {
  const long long latestCount = entriesOf(file.inputNumber());
  const long long positCount = entriesOf(file.inputNumber());
  const long long allCount = entriesOf(file.inputNumber());
  const long long hourColumn = entriesOf(file.inputNumber());
  b.mapCentreLat = file.inputNumber();
  b.mapCentreLon = file.inputNumber();
  b.viewRange = file.inputNumber();
  b.latest =
      readRecords<BeaconRecord>(file, latestCount, LATEST_CAPACITY, b.cut, b.latestFirstLine);
  b.posits = readRecords<StationRecord>(file, positCount, POSIT_CAPACITY, b.cut, b.positFirstLine);
  // The running list keeps room for the entry that has it logged.
  int allFirstLine = 0;
  b.all = readRecords<BeaconRecord>(file, allCount, ALL_BEACON_CAPACITY - 1, b.cut, allFirstLine);
  b.hourColumn = static_cast<int>(std::min<long long>(hourColumn, HOUR_COLUMNS_KEPT));
  if (hourColumn > HOUR_COLUMNS_KEPT) b.cut = true;
  const long long firstHourKept = hourColumn - b.hourColumn + 1;
  const long long firstRowKept = latestCount - static_cast<long long>(b.latest.size()) + 1;
  for (long long h = 1; h <= hourColumn; ++h) {
    for (long long r = 0; r <= latestCount; ++r) {
      const double count = file.inputNumber();
      if (h >= firstHourKept && (r == 0 || r >= firstRowKept))
        b.heardCounts.push_back(heardCountOf(count));
    }
  }
}

// A file the station could not load is given a free name of its own before a save replaces it:
// BACKUP.BK becomes BACKUP-1.BK (or -2, ...), which the operator can mend and load with ctrl-L.
// Gives that name, or the empty text when there was nothing to keep.
std::string keepUnloadedAside(State& s, const std::string& name) {
  FilesState& f = s.files;
  Files& files = s.platform.files;
  if (f.unloadedBackups.erase(upper(name)) == 0 || !files.exists(name)) return {};
  const std::size_t dot = name.rfind('.');
  const std::string stem = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  std::string kept;
  for (int n = 1; kept.empty() || files.exists(kept); ++n)
    kept = stem + "-" + std::to_string(n) + extension;
  try {
    files.renameFile(name, kept);
  } catch (const ZekoError&) {
    f.unloadedBackups.insert(upper(name));
    throw;
  }
  s.platform.deviceLog(name + " could not be loaded, so it is kept as " + kept +
                       " before the save replaces it");
  return kept;
}

}  // namespace

std::string backupFileText(const State& s) {
  const Tables& t = s.tables;
  std::string text = padTo(numPrint(t.latestCount), PRINT_ZONE_WIDTH) +
                     padTo(numPrint(t.positCount), PRINT_ZONE_WIDTH) +
                     padTo(numPrint(t.allCount), PRINT_ZONE_WIDTH) + numPrint(t.hourColumn) + CRLF;
  text += numPrint(s.map.mapCentreLat) + numPrint(s.map.mapCentreLon) + numPrint(s.map.viewRange) +
          CRLF;
  appendRecordLines(text, t.LatestList, 1, t.latestCount);
  appendRecordLines(text, t.PositList, 1, t.positCount);
  appendRecordLines(text, t.AllBeaconList, 1, t.allCount);
  for (int h = 1; h <= t.hourColumn; ++h)
    for (int r = 0; r <= t.latestCount; ++r) text += numPrint(t.HeardCounts.at(h, r));
  return text;
}

BackupContents readBackupText(std::string text) {
  TextFileReader file(std::move(text), LineEnds::CR_LF_RECORDS);
  BackupContents b;
  try {
    readContents(file, b);
  } catch (const ZekoError&) {
    throw ZekoError(ERR_INPUT_PAST_END,
                    "line " + std::to_string(file.lineNumber()) + ": the file ends early");
  }
  // A map view off the earth is damage, not a place to draw.
  if (!std::isfinite(b.mapCentreLat) || !std::isfinite(b.mapCentreLon) ||
      std::fabs(b.mapCentreLat) > 90 || std::fabs(b.mapCentreLon) > 180)
    throw ZekoError(ERR_INPUT_PAST_END, "line 2: the map view lies off the earth");
  b.viewRange = clampRange(std::isfinite(b.viewRange) ? b.viewRange : 0);
  return b;
}

bool saveBackup(State& s, const std::string& defaultName) {
  const Geometry& g = s.geometry;
  Screen& screen = s.platform.screen;
  clearStatusLine(s);
  printAt(s, 24, 2,
          "Consider using the format FREQxxxx or HFxxxxx for saving stations on this freq");
  screen.box(0, g.ROW24_TOP, 639, g.ROW24_BOTTOM, 11);
  openPrompt(s);
  screen.print("Enter file if other than (" + defaultName + ")");
  const std::string answer = inputLine(s);
  const std::string name = withBackupExtension(answer.empty() ? defaultName : answer, 3);

  printAt(s, 24, 1, spaces(80));
  printAt(s, 24, 1, "SAVING BACKUP=" + name);
  const std::string text = backupFileText(s);
  std::string kept;
  if (!underTrap(s, name, [&] {
        if (kept.empty()) kept = keepUnloadedAside(s, name);
        s.platform.files.write(name, text);
      })) {
    printAt(s, 24, 1, padTo("NOT SAVED: " + name + " could not be written", 80));
    return false;
  }
  if (!kept.empty()) screen.print(" (the unloaded file kept as " + kept + ")");
  s.platform.speaker.beep();
  screen.box(0, g.ROW23_TOP, 639, g.ROW24_BOTTOM, 14);
  // Any save but the quit save keeps the day's tracks and traffic too, logging on or off.
  if (upper(name) != DEFAULT_BACKUP_NAME) {
    s.files.saveNow = ON;
    writeTrackHistory(s);
    s.files.saveNow = ON;
    writeBeaconLog(s);
  }
  return true;
}

void saveBackupNamed(State& s) {
  const std::string& base = s.files.backupBaseName;
  saveBackup(s, base.empty() ? "BK" + s.frame.dayTimeStamp + ".BK" : base);
}

void saveOnClose(State& s) {
  try {
    keepUnloadedAside(s, DEFAULT_BACKUP_NAME);
    s.platform.files.write(DEFAULT_BACKUP_NAME, backupFileText(s));
  } catch (const ZekoError& e) {
    s.platform.fatalLog(std::string("zeko: ") + DEFAULT_BACKUP_NAME + " not saved: " + e.what() +
                        "\n");
  }
}

void reloadBackup(State& s) {
  Screen& screen = s.platform.screen;
  screen.cls();
  s.frame.currentScreen = ScreenKind::Other;
  screen.printLine();
  screen.printLine(
      "The following backup files are available.  Typically you save files for special");
  screen.printLine(
      "events and for  each frequency on which you operate.   To facilitate reloading");
  screen.printLine("frequency files, you only need to type the numeric digits.");
  screen.printLine();
  showFileListing(s, "*.BK");
  screen.printLine();
  openPrompt(s);
  screen.print("Enter file for reload (or CR for none):");
  const std::string answer = inputLine(s);
  if (answer.empty()) {
    resumeScreen(s);
    screen.printLine();
    screen.print("load aborted... ");
    return;
  }
  loadBackup(s, reloadName(answer, isOn(s.settings.hfBand)));
}

void reloadDefaultBackup(State& s) {
  loadBackup(s, DEFAULT_BACKUP_NAME);
}

void loadBackup(State& s, const std::string& name) {
  std::string text;
  // Whatever keeps the file from loading, the next save to its name keeps it aside.
  s.files.unloadedBackups.insert(upper(name));
  if (!underTrap(s, name, [&] { text = s.platform.files.read(name, BACKUP_BYTES_MOST); })) return;
  if (isFrequencyName(name)) s.files.backupBaseName = name;
  BackupContents contents;
  try {
    contents = readBackupText(std::move(text));
    checkStationNames(contents.latest, contents.latestFirstLine, s.tables.LatestList[0], "LATEST");
    checkStationNames(contents.posits, contents.positFirstLine, s.tables.PositList[0], "POSITS");
  } catch (const ZekoError& e) {
    const std::string reason = name + " " + e.what() + ". Nothing was loaded";
    generalTrap(s, name, e.number(), 0);
    printAt(s, 24, 1, padTo(left(reason, Screen::COLS), Screen::COLS));
    s.platform.deviceLog(reason);
    return;
  }
  s.files.unloadedBackups.erase(upper(name));
  applyBackup(s, contents);
  s.frame.lastCommandKey = "L";
  s.tables.latestPageStart = s.tables.latestCount - 16;
  showLatest(s);
  if (contents.cut) {
    printAt(s, 24, 1,
            padTo(name + " holds more than the tables: the oldest entries were left out", 80));
    generalTrap(s, name, ERR_BAD_FILE_NUMBER, 0);
  }
}

}  // namespace zeko
