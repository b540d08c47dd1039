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

// The write the track history and the beacon log share: when a log is due, entries
// first..last of `table` written as the file `name`. The text is built only then, in a buffer
// kept for the next log. False only when a write that was due failed.
template <typename Table>
bool writeLogFile(State& s, std::string_view label, const std::string& name, const Table& table,
                  int first, int last) {
  if (!logFileDue(s)) return true;
  std::string& text = s.files.logText;
  text.clear();
  appendRecordLines(text, table, first, last);
  return writeLogText(s, label, name, text);
}

}  // namespace zeko
