// The files of the installed web folder, and nothing else: a request path becomes a file only
// when every part of it is a plain name and the file, links followed, lies inside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zeko {

// The file a request path names ("/" is index.html), or none: a part that is empty, ".", "..",
// holds a backslash or a control character, a path that leaves the folder through a link, or
// anything but a regular file.
std::optional<std::filesystem::path> webFile(const std::filesystem::path& folder,
                                             std::string_view requestPath);
// The web folder of this program: web/ beside it in the build tree, else share/zeko/web of its
// installation; empty when neither is there.
std::filesystem::path installedWebFolder();
// The media type of a file by its extension; an unknown one is served as plain bytes.
std::string mediaType(const std::filesystem::path& file);

}  // namespace zeko
