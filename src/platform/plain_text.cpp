// Blank trimming and upper case of plain text.
#include "platform/plain_text.h"

namespace zeko {

std::string ltrim(std::string_view text) {
  const auto at = text.find_first_not_of(' ');
  // Empty or all-blank text has no first non-blank, and substr(npos) would throw
  // std::out_of_range.
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at));
}

std::string rtrim(std::string_view text) {
  const auto at = text.find_last_not_of(' ');
  return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at + 1));
}

std::string trim(std::string_view text) {
  // The temporary from rtrim lives until ltrim has copied out its result.
  return ltrim(rtrim(text));
}

bool startsWithUpper(std::string_view text, std::string_view upperPrefix) {
  // Keeps text[i] in bounds below; an empty prefix matches any text.
  if (text.size() < upperPrefix.size()) return false;
  for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
    const char c = text[i];
    // Only text is folded: "com1" matches "COM" but never "com".
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperPrefix[i])
      return false;
  }
  return true;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace zeko
