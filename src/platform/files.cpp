// File-name patterns as the file listings match them.
#include "platform/files.h"

#include <string>

namespace zeko {

namespace {

char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool matchesFilePattern(std::string_view name, std::string_view pattern) {
  // After a mismatch only the latest star is retried, its run one character longer. "*.BK" on
  // "A.B.BK" first gives the star "A", fails at the second dot, then succeeds with "A.B".
  std::size_t n = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || upperCase(pattern[p]) == upperCase(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Leftover pattern matches only if it was all stars, which may stand for nothing.
  return p == pattern.size();
}

}  // namespace zeko
