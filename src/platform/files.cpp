// File-name patterns as the file listings match them.
#include "platform/files.h"

#include <string>

#include "platform/error.h"

namespace zeko {

namespace {

// Refuses files over a size limit, and matches names to wildcard patterns in one loop that backs
// up only to the latest star, folding case for a to z alone.
char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void checkFileSize(std::string_view name, std::size_t sizeBytes, std::size_t mostBytes) {
  // A file of exactly `mostBytes` still passes.
  if (sizeBytes <= mostBytes) return;
  throw FileError(std::string(name) + " is " + std::to_string(sizeBytes) +
                      " bytes, more than the " + std::to_string(mostBytes) + " it can be: not read",
                  ERR_BAD_FILE_NUMBER);
}

bool matchesFilePattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || upperCase(pattern[p]) == upperCase(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string::npos) {
      // The star takes one more character and matching restarts behind it: for "*.BK" and "A.B.BK"
      // it grows to "A.B".
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Leftover pattern means no match: "A?" fails on "A".
  return p == pattern.size();
}

}  // namespace zeko
