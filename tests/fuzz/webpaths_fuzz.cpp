// Fuzzing the web folder's path rule: whatever path a request names (dot parts, slashes,
// backslashes, control bytes, links inside and out of the folder), what it serves, if
// anything, is a regular file inside the folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "web/web_files.h"

namespace {

namespace fs = std::filesystem;

// The folder and, beside it, what must never be served.
fs::path makeFolder() {
  const fs::path base = fs::temp_directory_path() / ("zeko-fuzz-web-" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "web" / "lib" / "images");
  std::ofstream(base / "web" / "index.html") << "page";
  std::ofstream(base / "web" / "lib" / "a.js") << "script";
  std::ofstream(base / "web" / "lib" / "images" / "i.png") << "png";
  std::ofstream(base / "secret.txt") << "secret";
  fs::create_symlink(base / "secret.txt", base / "web" / "out");
  fs::create_symlink(base / "web" / "lib" / "a.js", base / "web" / "in.js");
  fs::create_directory_symlink(base, base / "web" / "up");
  return fs::canonical(base / "web");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = makeFolder();
  const std::string request(reinterpret_cast<const char*>(data), size);
  const auto file = zeko::webFile(folder, request);
  if (!file) return 0;
  const std::string served = file->string();
  if (served.compare(0, folder.string().size() + 1, folder.string() + "/") != 0 ||
      !fs::is_regular_file(*file)) {
    std::fprintf(stderr, "served %s for %s\n", served.c_str(), request.c_str());
    std::abort();
  }
  return 0;
}
