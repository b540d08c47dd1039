// Mapping request paths to the files of the web folder.
#include "web/web_files.h"

#include <array>
#include <utility>

namespace zeko {

namespace fs = std::filesystem;

namespace {

// Maps request paths to files of the web folder, finds that folder and names media types. webFile
// checks a path twice: plainName judges each part as text before it is joined on, then inside
// compares the file with the folder once links are resolved. File system errors are reported as an
// empty result, not thrown.
bool plainName(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  for (const char c : part) {
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Compares whole path parts, not characters, so /srv/web2/a is not inside /srv/web. Both paths
// must already be canonical.
bool inside(const fs::path& folder, const fs::path& file) {
  auto f = folder.begin();
  auto p = file.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (p == file.end() || *f != *p) return false;
  }
  return true;
}

}  // namespace

std::optional<fs::path> webFile(const fs::path& folder, std::string_view requestPath) {
  if (!requestPath.starts_with('/')) return std::nullopt;
  std::string_view rest = requestPath.substr(1);
  fs::path file = folder;
  if (rest.empty()) rest = "index.html";
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // An empty part is refused too, so "/js/" and "/js//app.js" name no file.
    if (!plainName(part)) return std::nullopt;
    file /= std::string(part);
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  // canonical fails on a file that does not exist, so a missing one ends here as well.
  const fs::path real = fs::canonical(file, error);
  if (error || !inside(root, real) || !fs::is_regular_file(real, error)) return std::nullopt;
  return real;
}

fs::path installedWebFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // For a program at /usr/bin/zeko these are /usr/bin/web, then /usr/share/zeko/web. A folder
  // counts only when it holds index.html.
  for (const fs::path& folder :
       {self.parent_path() / "web", self.parent_path().parent_path() / "share" / "zeko" / "web"}) {
    if (fs::is_regular_file(folder / "index.html", error)) return folder;
  }
  return {};
}

std::string mediaType(const fs::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> TYPES{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".json", "application/json"},
      {".ico", "image/x-icon"},
      {".map", "application/json"},
  }};
  // The last extension, compared with its case: "app.min.js" gives ".js", while ".HTML" is not in
  // the table and is served as bytes.
  const std::string ext = file.extension().string();
  for (const auto& [e, type] : TYPES) {
    if (ext == e) return std::string(type);
  }
  return "application/octet-stream";
}

}  // namespace zeko
