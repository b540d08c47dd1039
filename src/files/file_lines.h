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
// " | " + label + "=" + name at the text cursor and the file replaced whole by `text` (a
// failure reported by the error trap). Clears saveNow.
void writeLogText(State& s, std::string_view label, const std::string& name, std::string_view text);

// A dated log of a table of records: what the operator sees it called, its file name around
// the day-time stamp, and how the table makes room once the log has gone.
struct DatedLog {
  const char* label;   // " | " + label + "=" + the file name, as it is written
  const char* prefix;  // the file name: prefix + dayTimeStamp + extension
  const char* extension;
  void (*makeRoom)(State&);
};

// What the track history and the beacon log share: nothing while entries 1..count of `table`
// are empty; otherwise, when a log is due, the entries written as the dated file (the text
// built only then, in a buffer kept for the next log), then the table makes room whether or
// not it was written (with logging off the old entries are lost all the same), and a beep.
template <typename Table>
void writeDatedLog(State& s, const DatedLog& log, const Table& table, int count) {
  if (count == 0) return;
  if (logFileDue(s)) {
    std::string& text = s.files.logText;
    text.clear();
    appendRecordLines(text, table, 1, count);
    writeLogText(s, log.label, log.prefix + s.frame.dayTimeStamp + log.extension, text);
  }
  log.makeRoom(s);
  s.platform.speaker.beep();
}

}  // namespace zeko
