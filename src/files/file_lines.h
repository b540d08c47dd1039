// The line form every station file shares: one record a line, trailing blanks removed, each
// ended by carriage return and line feed, as DOS editors write them; and the dated logs' write.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

constexpr const char* CRLF = "\r\n";

// Entries first..last of a table of fixed-width records as file lines, after `text`.
template <typename Table>
void appendRecordLines(std::string& text, const Table& table, int first, int last) {
  if (last >= first)
    text.reserve(text.size() + static_cast<std::size_t>(last - first + 1) *
                                   (Table::value_type::RECORD_WIDTH + 2));
  for (int i = first; i <= last; ++i) {
    const std::string_view line = table[static_cast<std::size_t>(i)].view();
    text.append(line.substr(0, line.find_last_not_of(' ') + 1)).append(CRLF);
  }
}

// Whether the dated logs are written now: while logging is on, or once after a named save.
bool logFileDue(const State& s);
// " | " + label + "=" + name at the text cursor and `text` written to the file. The names
// go by the minute, so a file of that name written earlier in the minute is added to, not
// replaced: the logs are made to be joined end to end, and nothing written before is lost.
// Clears saveNow. False when the disk refused it (the error trap has said why).
bool writeLogText(State& s, std::string_view label, const std::string& name, std::string_view text);

// A dated log of a table of records: what the operator sees it called, its file name around
// the day-time stamp, and how the table makes room once the log has gone.
struct DatedLog {
  const char* label;   // " | " + label + "=" + the file name, as it is written
  const char* prefix;  // the file name: prefix + dayTimeStamp + extension
  const char* extension;
  void (*makeRoom)(State&);
};

// The file name of a dated log written now.
inline std::string datedLogName(const State& s, const DatedLog& log) {
  return log.prefix + s.frame.dayTimeStamp + log.extension;
}

// What the track history and the beacon log share: nothing while entries 1..count of `table`
// are empty; otherwise, when a log is due, the entries written as the dated file (the text
// built only then, in a buffer kept for the next log). False when that write was due and the
// disk refused it (the error trap has said why); the caller decides whether its table makes
// room all the same.
template <typename Table>
bool writeDatedLog(State& s, const DatedLog& log, const Table& table, int count) {
  if (count == 0 || !logFileDue(s)) return true;
  std::string& text = s.files.logText;
  text.clear();
  appendRecordLines(text, table, 1, count);
  return writeLogText(s, log.label, datedLogName(s, log), text);
}

// The end of a log: the table makes room whether or not it was written (with logging off the
// old entries are lost all the same), and a beep.
inline void endDatedLog(State& s, const DatedLog& log) {
  log.makeRoom(s);
  s.platform.speaker.beep();
}

}  // namespace zeko
