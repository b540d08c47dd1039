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
#include "transmit/scheduler.h"
#include "transmit/tnc_control.h"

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
template <typename Record>
void checkStationNames(const std::vector<Record>& records, const Record& own,
                       const char* listName) {
  std::set<std::string> seen{own.callsign()};
  for (const Record& record : records) {
    if (record.key().back() != ' ' || !seen.insert(record.callsign()).second)
      throw ZekoError(ERR_INPUT_PAST_END, std::string(listName) + " entry " +
                                              rtrim(record.callsign()) + " is not one station");
  }
}

// `count` lines of the file; those past `kept` are read and passed over, so that what follows
// stays in step.
template <typename Record>
std::vector<Record> readRecords(TextFileReader& file, long long count, int kept, bool& cut) {
  std::vector<Record> records;
  for (long long i = 1; i <= count; ++i) {
    std::string line = file.lineInput();
    if (i <= kept)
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
void readContents(TextFileReader& file, BackupContents& b) {
  const long long latestCount = entriesOf(file.inputNumber());
  const long long positCount = entriesOf(file.inputNumber());
  const long long allCount = entriesOf(file.inputNumber());
  const long long hourColumn = entriesOf(file.inputNumber());
  b.mapCentreLat = file.inputNumber();
  b.mapCentreLon = file.inputNumber();
  b.viewRange = file.inputNumber();
  b.latest = readRecords<BeaconRecord>(file, latestCount, LATEST_CAPACITY, b.cut);
  b.posits = readRecords<StationRecord>(file, positCount, POSIT_CAPACITY, b.cut);
  // The running list keeps room for the entry that has it logged.
  b.all = readRecords<BeaconRecord>(file, allCount, ALL_BEACON_CAPACITY - 1, b.cut);
  b.hourColumn = static_cast<int>(std::min<long long>(hourColumn, HOUR_COLUMNS_KEPT));
  if (hourColumn > HOUR_COLUMNS_KEPT) b.cut = true;
  for (long long h = 1; h <= hourColumn; ++h) {
    for (long long r = 0; r <= latestCount; ++r) {
      const double count = file.inputNumber();
      if (h <= b.hourColumn && r <= static_cast<long long>(b.latest.size()))
        b.heardCounts.push_back(heardCountOf(count));
    }
  }
}

// Lines 1 to 3 of the quit page and its last line, as the operator has always read them.
void showQuitPage(State& s) {
  Screen& screen = s.platform.screen;
  screen.cls();
  screen.printLine();
  screen.printLine(
      " The current situation will be saved in BACKUP.BK for restart. To save all data");
  screen.printLine(
      " permanently including a Track History  and Beacon log,  use the CTRL-S command");
  screen.printLine(
      " before Quitting so that unique file names are used for your .BK, .LOG and .HST");
  screen.printLine(" files.  Filenames include the date and time in the following formats:  ");
  screen.printLine("          BKddhhmm.BK,   BLddhhmm.LOG   and   TKddhhmm.HST");
  screen.printLine();
  screen.printLine();
  screen.print(" Hit RETURN to go back to program.  Hit Q to quit..");
  screen.box(0, 0, 639, static_cast<int>(98 * s.geometry.rowScale), 10);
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
  TextFileReader file(std::move(text));
  BackupContents b;
  try {
    readContents(file, b);
  } catch (const ZekoError&) {
    throw ZekoError(ERR_INPUT_PAST_END, "the file ends early");
  }
  // A map view off the earth is damage, not a place to draw.
  if (!std::isfinite(b.mapCentreLat) || !std::isfinite(b.mapCentreLon) ||
      std::fabs(b.mapCentreLat) > 90 || std::fabs(b.mapCentreLon) > 180)
    throw ZekoError(ERR_INPUT_PAST_END, "the map view lies off the earth");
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
  if (!underTrap(s, name, [&] { s.platform.files.write(name, text); })) {
    printAt(s, 24, 1, padTo("NOT SAVED: " + name + " could not be written", 80));
    return false;
  }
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

void quitDialogue(State& s) {
  showQuitPage(s);
  if (upper(waitAnyKey(s)) != "Q") {
    resumeScreen(s);
    return;
  }
  if (isOn(s.settings.xmtOn)) tncShutdown(s);
  // A save that failed keeps the station running, so the situation is not lost with it.
  if (saveBackup(s, DEFAULT_BACKUP_NAME)) throw ProgramExit{0};
}

void saveOnClose(State& s) {
  try {
    s.platform.files.write(DEFAULT_BACKUP_NAME, backupFileText(s));
  } catch (const ZekoError& e) {
    s.platform.fatalLog(std::string("zeko: ") + DEFAULT_BACKUP_NAME + " not saved: " + e.what() +
                        "\n");
  }
  // Nobody is there to answer the beacon question: the TNC gets the interval Enter gives.
  if (!isOn(s.settings.xmtOn)) return;
  try {
    sendControlC(s);
    handOverTnc(s, HAND_OVER_BEACON_EVERY);
  } catch (const ZekoError&) {
    // Its failure was said when it began; this is the last word on it.
    s.platform.fatalLog("zeko: COM1: the TNC was away at the end: it was not handed over\n");
  }
}

void reloadBackup(State& s) {
  Screen& screen = s.platform.screen;
  screen.cls();
  s.frame.currentScreen = "OTHR";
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
  if (!underTrap(s, name, [&] { text = s.platform.files.read(name); })) return;
  if (isFrequencyName(name)) s.files.backupBaseName = name;
  BackupContents contents;
  try {
    contents = readBackupText(std::move(text));
    checkStationNames(contents.latest, s.tables.LatestList[0], "LATEST");
    checkStationNames(contents.posits, s.tables.PositList[0], "POSITS");
  } catch (const ZekoError& e) {
    printAt(s, 24, 1, padTo(name + ": " + e.what() + ". Nothing was loaded", 80));
    generalTrap(s, name, e.number(), 0);
    return;
  }
  applyBackup(s, contents);
  s.frame.lastCommandKey = "L";
  s.frame.latestPageStart = s.tables.latestCount - 16;
  showLatest(s);
  if (contents.cut) {
    printAt(s, 24, 1, padTo(name + " holds more than the tables: the surplus was left out", 80));
    generalTrap(s, name, ERR_BAD_FILE_NUMBER, 0);
  }
}

}  // namespace zeko
