// The data directory of a start without --data: the working directory when it holds the map
// catalogue, else the operator's own, seeded with the bundled maps without replacing a file
// of theirs; and the bundled data found from where the program is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/data_directory.h"
#include "support/test_station.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

class DataDirectoryTest : public ::testing::Test {
 protected:
  DataDirectoryTest() {
    fs::create_directories(work_ / "cwd");
    fs::create_directories(bundled());
    put(bundled() / "MAPLIST.map", "bundled catalogue");
    put(bundled() / "WORLD.map", "bundled world");
  }

  fs::path bundled() const { return work_ / "share" / "zeko" / "maps"; }
  fs::path user() const { return work_ / "xdg" / "zeko"; }
  // An existing file is replaced, which the tests use to play an operator's edit. The parent
  // directory must exist, or nothing is written and no error shows.
  static void put(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }
  // A missing file reads as an empty string.
  static std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScratchFolder work_{"datadir"};
};

TEST_F(DataDirectoryTest, TheWorkingDirectoryWithACatalogueIsUsedAsItIs) {
  // The catalogue counts in any mix of case, while the report keeps the usual spelling.
  put(work_ / "cwd" / "maplist.MAP", "own catalogue");
  const DataDirectory chosen = chooseDataDirectory(work_ / "cwd", user(), bundled());
  EXPECT_EQ(chosen.directory, work_ / "cwd");
  EXPECT_TRUE(chosen.hasCatalogue);
  EXPECT_NE(chosen.report.find("the working directory holds MAPLIST.map"), std::string::npos);
  // Choosing the working directory must leave no trace in the operator's own.
  EXPECT_FALSE(fs::exists(user()));
}

TEST_F(DataDirectoryTest, OtherwiseTheUserDirectoryIsMadeAndSeededWithoutReplacingAnything) {
  fs::create_directories(user());
  // This has the name of a bundled map in another case, and there is no catalogue yet, so seeding
  // still takes place.
  put(user() / "world.map", "the operator's own world");
  const DataDirectory first = chooseDataDirectory(work_ / "cwd", user(), bundled());
  EXPECT_EQ(first.directory, user());
  EXPECT_TRUE(first.hasCatalogue);
  EXPECT_NE(first.report.find("given the bundled maps from " + bundled().string()),
            std::string::npos);
  EXPECT_EQ(get(user() / "MAPLIST.map"), "bundled catalogue");
  EXPECT_EQ(get(user() / "world.map"), "the operator's own world");
  // A copy here would leave two world maps differing only in case, so world.map has to count as
  // WORLD.map already present.
  EXPECT_FALSE(fs::exists(user() / "WORLD.map"));

  // Once it has a catalogue the bundled maps are not copied again.
  put(user() / "MAPLIST.map", "edited catalogue");
  // With world.map gone nothing stands in the way of a copy, so WORLD.map staying absent shows
  // that the catalogue alone stopped the seeding.
  fs::remove(user() / "world.map");
  const DataDirectory second = chooseDataDirectory(work_ / "cwd", user(), bundled());
  EXPECT_TRUE(second.hasCatalogue);
  EXPECT_EQ(second.report.find("bundled"), std::string::npos);
  EXPECT_EQ(get(user() / "MAPLIST.map"), "edited catalogue");
  EXPECT_FALSE(fs::exists(user() / "WORLD.map"));
}

TEST_F(DataDirectoryTest, WithNoCatalogueAnywhereTheReportNamesThePlacesAndTheReadme) {
  // The empty path means that no bundled maps were found, which is also what bundledDataBeside
  // returns in that case.
  const DataDirectory chosen = chooseDataDirectory(work_ / "cwd", user(), fs::path());
  EXPECT_FALSE(chosen.hasCatalogue);
  for (const std::string& said :
       {(work_ / "cwd").string(), user().string(), std::string("no bundled maps"),
        std::string("--data DIR"), std::string("\"Making maps for another area\"")}) {
    EXPECT_NE(chosen.report.find(said), std::string::npos) << said << " in " << chosen.report;
  }
}

TEST_F(DataDirectoryTest, BundledDataIsFoundBesideTheProgram) {
  // An installed tree: PREFIX/bin/zeko and PREFIX/share/zeko.
  EXPECT_EQ(bundledDataBeside(work_ / "bin" / "zeko"), work_ / "share" / "zeko");
  // A build tree: data/ beside the program.
  fs::create_directories(work_ / "build" / "data" / "maps");
  // An empty catalogue is enough, since only finding the directory is tested.
  put(work_ / "build" / "data" / "maps" / "MAPLIST.map", "");
  EXPECT_EQ(bundledDataBeside(work_ / "build" / "zeko"), work_ / "build" / "data");
  // Neither cwd/share/zeko nor cwd/bin/data exists, so both layouts fail and the result is empty.
  EXPECT_EQ(bundledDataBeside(work_ / "cwd" / "bin" / "zeko"), fs::path());
}

}  // namespace
}  // namespace zeko
