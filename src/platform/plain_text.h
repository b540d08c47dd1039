// Blank trimming and upper case of plain text, shared by the engine and the host back ends
// (file names fold to upper case, port names are read with their blanks cut).
#pragma once

#include <string>
#include <string_view>

namespace zeko {

std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);
std::string trim(std::string_view text);
// Only a to z change: the program's texts are bytes of the old code page.
std::string upper(std::string_view text);
// Whether the text starts with `upperPrefix` once its letters a-z are upper-cased.
bool startsWithUpper(std::string_view text, std::string_view upperPrefix);

}  // namespace zeko
