// The line form every station file shares: one record a line, trailing blanks removed, each
// ended by carriage return and line feed, as DOS editors write them; and the dated logs' write.
#pragma once

#include <string>
#include <string_view>

#include "core/state.h"

namespace zeko {

constexpr const char* CRLF = "\r\n";

// Entries first..last of a table of fixed-width records as file lines.
template <typename Table>
std::string recordLines(const Table& table, int first, int last) {
  std::string text;
  if (last >= first)
    text.reserve(static_cast<std::size_t>(last - first + 1) *
                 (Table::value_type::RECORD_WIDTH + 2));
  for (int i = first; i <= last; ++i) {
    const std::string_view line = table[static_cast<std::size_t>(i)].view();
    text.append(line.substr(0, line.find_last_not_of(' ') + 1)).append(CRLF);
  }
  return text;
}

// The write the track history and the beacon log share: while logging is on, or once after a
// named save, " | " + label + "=" + name at the text cursor and the file replaced whole (a
// failure reported by the error trap). Clears saveNow.
void writeLogFile(State& s, std::string_view label, const std::string& name,
                  const std::string& text);

}  // namespace zeko
