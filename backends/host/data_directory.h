// Where the station finds its data when the command line names none: the bundled data beside
// the program (an installed tree or a build tree), and the data directory of a first start
// without --data (the working directory holding a map catalogue, else the operator's own data
// directory, seeded with the bundled maps).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zeko {

constexpr const char* CATALOGUE_NAME = "MAPLIST.map";
constexpr const char* MAKING_MAPS_SECTION = "\"Making maps for another area\"";

// The data the program ships with (maps/, demo/), found from where the program itself is:
// data/ beside it in a build tree, PREFIX/share/zeko beside PREFIX/bin in an installed tree.
// Empty when neither holds any.
std::filesystem::path bundledDataBeside(const std::filesystem::path& executable);
// The same for this running program.
std::filesystem::path bundledDataDirectory();

// $XDG_DATA_HOME/zeko, or ~/.local/share/zeko.
std::filesystem::path defaultUserDataDirectory();
// $XDG_STATE_HOME/zeko, or ~/.local/state/zeko: the log, the demo's kept situation.
std::filesystem::path defaultStateDirectory();

struct DataDirectory {
  std::filesystem::path directory;
  bool hasCatalogue = false;
  // One line for the operator: which directory is used and why (or where no catalogue was
  // found, and how to get maps).
  std::string report;
};

// The working directory when it holds a map catalogue; otherwise the user data directory,
// made when missing and, while it holds no catalogue, given every bundled map file it lacks
// (a file already there is never replaced). `bundledMaps` may be empty.
DataDirectory chooseDataDirectory(const std::filesystem::path& workingDirectory,
                                  const std::filesystem::path& userDirectory,
                                  const std::filesystem::path& bundledMaps);

// Whether a directory holds the catalogue, its name matched case-insensitively.
bool holdsCatalogue(const std::filesystem::path& directory);

}  // namespace zeko
