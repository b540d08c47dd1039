// Finding the bundled data from the program's own location, and choosing (and seeding) the
// data directory of a start without --data.
#include "host/data_directory.h"

#include <cstdlib>
#include <system_error>

#include "host/disk_files.h"

namespace zeko {

namespace fs = std::filesystem;

namespace {

bool holdsBundledMaps(const fs::path& directory) {
  std::error_code error;
  // With the error code, a missing or unreadable directory counts as false instead of throwing.
  return fs::is_regular_file(directory / "maps" / CATALOGUE_NAME, error);
}

// Copies every regular file of `from` that `to` lacks; returns how many it copied.
int copyMissingFiles(const fs::path& from, const fs::path& to) {
  int copied = 0;
  std::error_code error;
  // If `from` cannot be opened, the iterator starts at its end and nothing is copied.
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    if (!entry.is_regular_file(error)) continue;
    const fs::path target = to / entry.path().filename();
    // DiskFiles matches names whatever their case, so an operator's "maplist.map" also keeps the
    // bundled MAPLIST.map from being put beside it.
    if (DiskFiles(to.string(), "").exists(entry.path().filename().string())) continue;
    // Only real copies are counted; a file that fails is passed over and the others still get
    // their turn.
    if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error)) ++copied;
  }
  return copied;
}

// $VARIABLE/zeko when it names an absolute path, else ~/.local/FALLBACK/zeko.
fs::path xdgDirectory(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  // A relative or empty value is ignored, as the XDG convention asks.
  if (set != nullptr && set[0] == '/') return fs::path(set) / "zeko";
  const char* home = std::getenv("HOME");
  // Without HOME the result is relative to the working directory, as in ./.local/share/zeko.
  return fs::path(home != nullptr && home[0] != '\0' ? home : ".") / ".local" / fallback / "zeko";
}

}  // namespace

fs::path bundledDataBeside(const fs::path& executable) {
  const fs::path beside = executable.parent_path();
  // For /usr/bin/zeko this tries /usr/bin/data, then /usr/share/zeko; the first that holds a
  // catalogue under maps/ wins.
  for (const fs::path& candidate : {beside / "data", beside.parent_path() / "share" / "zeko"}) {
    if (holdsBundledMaps(candidate)) return candidate;
  }
  return {};
}

fs::path bundledDataDirectory() {
  std::error_code error;
  // Linux keeps this link to the running program; if it cannot be read, the result is empty, as
  // when no data is found.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : bundledDataBeside(self);
}

fs::path defaultUserDataDirectory() {
  return xdgDirectory("XDG_DATA_HOME", "share");
}

fs::path defaultStateDirectory() {
  return xdgDirectory("XDG_STATE_HOME", "state");
}

bool holdsCatalogue(const fs::path& directory) {
  return DiskFiles(directory.string(), "").exists(CATALOGUE_NAME);
}

DataDirectory chooseDataDirectory(const fs::path& workingDirectory, const fs::path& userDirectory,
                                  const fs::path& bundledMaps) {
  // The working directory wins outright: nothing is created or copied in that case.
  if (holdsCatalogue(workingDirectory)) {
    return {workingDirectory, true,
            "data directory " + workingDirectory.string() + " (the working directory holds " +
                CATALOGUE_NAME + ")"};
  }
  std::error_code error;
  // A failure is not reported here; it shows below as a catalogue that is still missing.
  fs::create_directories(userDirectory, error);
  int seeded = 0;
  if (!holdsCatalogue(userDirectory) && !bundledMaps.empty()) {
    // `bundledMaps` has to be the directory of the map files themselves, because subdirectories
    // are not entered.
    seeded = copyMissingFiles(bundledMaps, userDirectory);
  }
  // Asked again after the copying, so the catalogue itself decides, not the number of files
  // copied.
  if (holdsCatalogue(userDirectory)) {
    std::string why = seeded > 0
                          ? " (given the bundled maps from " + bundledMaps.string() + ")"
                          : " (no " + std::string(CATALOGUE_NAME) + " in the working directory)";
    return {userDirectory, true, "data directory " + userDirectory.string() + why};
  }
  // A non-empty `bundledMaps` here means that copying was tried and still left no catalogue.
  std::string where = bundledMaps.empty() ? "no bundled maps were found beside the program"
                                          : "the bundled maps in " + bundledMaps.string() +
                                                " could not be copied there";
  return {userDirectory, false,
          std::string("no ") + CATALOGUE_NAME + " in the working directory " +
              workingDirectory.string() + " nor in " + userDirectory.string() + ", and " + where +
              "; give a data directory with --data DIR, or see the README's section " +
              MAKING_MAPS_SECTION};
}

}  // namespace zeko
