// Splitting texts into lines and the annotated number lines.
#include "mapmaker/text_lines.h"

#include "core/text.h"

namespace zeko::mapmaker {

// The views point into the caller's text, which must outlive them. Blank lines inside the text are
// kept, so line positions still match the source.
std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The note follows the padded number directly, with no separator added here.
std::string numberLine(double value, std::string_view note) {
  return padTo(numText(value), 12) + std::string(note) + "\n";
}

}  // namespace zeko::mapmaker
