// The line form every station file shares: one record a line, trailing blanks removed, each
// ended by carriage return and line feed, as DOS editors write them.
#pragma once

#include <string>

namespace zeko {

constexpr const char* CRLF = "\r\n";

// Entries first..last of a table of fixed-width records as file lines.
template <typename Table>
std::string recordLines(const Table& table, int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i)
    text += table[static_cast<std::size_t>(i)].trimmedText() + CRLF;
  return text;
}

}  // namespace zeko
