// Lines of text as the map maker reads and writes them: splitting a text into lines, and the
// annotated number lines of the map file and catalogue heads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeko::mapmaker {

// The lines of a text without their line ends ("\n" or "\r\n"); no empty last line for a
// text that ends with a line end.
std::vector<std::string_view> textLines(std::string_view text);

// A head line the station reads one number from: the number text, then a note it ignores.
std::string numberLine(double value, std::string_view note);

}  // namespace zeko::mapmaker
