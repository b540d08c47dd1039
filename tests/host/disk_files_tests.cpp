// The station's files on disk: the data and root directories, names matched in either case and
// kept inside the two directories, replacement that a failed write cannot spoil, and listings.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/disk_files.h"
#include "platform/error.h"
#include "support/test_station.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

// Drives the station's file class on a real scratch folder, with files placed and read back
// directly so that the disk itself is the judge. Plain names belong to the data directory, names
// with a leading backslash to the root directory. Failures come as exceptions, which the fixture
// turns into error numbers to compare. This limit of 1 MiB is for reads where size is not the
// matter tested.
constexpr std::size_t ANY_SIZE = 1 << 20;

class DiskFilesTest : public ::testing::Test {
 protected:
  // Only the data directory is made here; a test relies on the root directory being absent until
  // something is written to it.
  DiskFilesTest() : files_((work_ / "data").string(), (work_ / "root").string()) {
    fs::create_directories(work_ / "data");
  }

  void put(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }
  std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Everything in a directory, dot files included.
  std::vector<std::string> entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    // The directory iterator gives no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  template <typename Operation>
  int errorOf(Operation operation) {
    try {
      operation();
    } catch (const ZekoError& error) {
      return error.number();
    }
    // Zero means that no ZekoError came; an exception of another type passes through and fails the
    // test.
    return 0;
  }

  // Must stay declared before files_, whose initialiser builds its paths from this folder.
  ScratchFolder work_{"files"};
  DiskFiles files_;
};

TEST_F(DiskFilesTest, NamesMatchInEitherCaseAndWritesReplaceTheFileFound) {
  put(work_ / "data" / "MAPLIST.map", "catalogue\r\n");
  EXPECT_TRUE(files_.exists("maplist.MAP"));
  EXPECT_EQ(files_.read("maplist.MAP", ANY_SIZE), "catalogue\r\n");

  files_.write("Maplist.Map", "new\r\n");
  files_.append("MAPLIST.MAP", "more\r\n");
  // Three spellings were used, yet there is one entry under its first name: no second file on a
  // case-sensitive disk and no temporary file left over.
  EXPECT_EQ(entries(work_ / "data"), std::vector<std::string>{"MAPLIST.map"});
  EXPECT_EQ(get(work_ / "data" / "MAPLIST.map"), "new\r\nmore\r\n");

  files_.remove("maplist.map");
  EXPECT_TRUE(entries(work_ / "data").empty());
}

TEST_F(DiskFilesTest, BackslashNamesLiveInTheRootDirectoryMadeOnFirstWrite) {
  EXPECT_FALSE(fs::exists(work_ / "root"));
  EXPECT_FALSE(files_.exists("\\CFIG214.ZEK"));
  files_.write("\\CFIG214.ZEK", "N0CALL\r\n");
  EXPECT_EQ(get(work_ / "root" / "CFIG214.ZEK"), "N0CALL\r\n");
  // The same name without the backslash looks in the data directory, so the two never stand in for
  // each other.
  EXPECT_FALSE(files_.exists("CFIG214.ZEK"));
  EXPECT_EQ(errorOf([&] { files_.read("CFIG214.ZEK", ANY_SIZE); }), ERR_FILE_NOT_FOUND);
  EXPECT_EQ(files_.list("\\CFIG214.*"), std::vector<std::string>{"CFIG214.ZEK"});

  // As on DOS, trailing blanks and a trailing point are no part of a name.
  files_.write("\\CFIG214.   ", "blank extension\r\n");
  EXPECT_EQ(get(work_ / "root" / "CFIG214"), "blank extension\r\n");
  EXPECT_EQ(files_.read("\\cfig214.", ANY_SIZE), "blank extension\r\n");
}

TEST_F(DiskFilesTest, NamesThatCouldReachOutsideTheDirectoriesAreBadNames) {
  // Lies in the parent of both directories, just where "../secret" would lead from either.
  put(work_ / "secret", "outside\r\n");
  // The length 3 keeps the zero byte inside the string; without it the name would end at "a" and
  // be a good one.
  const std::string names[] = {
      "../secret", "..", "\\..\\secret",         "a/b",  "\\a\\b", "/etc/passwd", "", "\\", "x\ty",
      "BK\r.BK",   ".",  std::string("a\0b", 3), "\\..", "...BK"};
  for (const std::string& name : names) {
    EXPECT_EQ(errorOf([&] { files_.read(name, ANY_SIZE); }), ERR_BAD_FILE_NAME) << name;
    // Even the question whether a bad name exists raises the error instead of answering false.
    EXPECT_EQ(errorOf([&] { files_.exists(name); }), ERR_BAD_FILE_NAME) << name;
    EXPECT_EQ(errorOf([&] { files_.write(name, "x"); }), ERR_BAD_FILE_NAME) << name;
    EXPECT_EQ(errorOf([&] { files_.append(name, "x"); }), ERR_BAD_FILE_NAME) << name;
    EXPECT_EQ(errorOf([&] { files_.remove(name); }), ERR_BAD_FILE_NAME) << name;
  }
  EXPECT_EQ(errorOf([&] { files_.list("../*"); }), ERR_BAD_FILE_NAME);
  EXPECT_EQ(get(work_ / "secret"), "outside\r\n");
  EXPECT_TRUE(entries(work_ / "data").empty());
  EXPECT_FALSE(fs::exists(work_ / "root"));
}

TEST_F(DiskFilesTest, MissingFilesAreNotFoundAndAppendCreatesThem) {
  EXPECT_EQ(errorOf([&] { files_.read("BACKUP.BK", ANY_SIZE); }), ERR_FILE_NOT_FOUND);
  EXPECT_EQ(errorOf([&] { files_.remove("BACKUP.BK"); }), ERR_FILE_NOT_FOUND);
  files_.append("BL211435.LOG", "one\r\n");
  files_.append("bl211435.log", "two\r\n");
  EXPECT_EQ(files_.read("BL211435.LOG", ANY_SIZE), "one\r\ntwo\r\n");
}

// A disk that fills up: no file may grow past `bytes` while `operation` runs.
template <typename Operation>
void onDiskFullAt(rlim_t bytes, Operation operation) {
  // Growing a file past the limit raises SIGXFSZ, which by default ends the process; when it is
  // ignored, the write fails with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, since a process without privileges could not raise the hard
  // one again.
  small.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The limit holds for the whole process and is put back only after a normal return, so callers
  // catch the expected error inside the operation.
  operation();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
}

TEST_F(DiskFilesTest, WriteThatFailsPartWayLeavesTheOldFileWhole) {
  put(work_ / "data" / "BACKUP.BK", "the old situation\r\n");
  int error = 0;
  onDiskFullAt(
      4096, [&] { error = errorOf([&] { files_.write("backup.bk", std::string(100000, 'x')); }); });

  EXPECT_EQ(error, ERR_DEVICE_IO);
  EXPECT_EQ(get(work_ / "data" / "BACKUP.BK"), "the old situation\r\n");
  // The half-written new contents must not stay behind under another name either.
  EXPECT_EQ(entries(work_ / "data"), std::vector<std::string>{"BACKUP.BK"});
}

TEST_F(DiskFilesTest, AppendThatFailsPartWayLeavesTheFileAsItWas) {
  put(work_ / "data" / "TK211435.HST", "the first save\r\n");
  int error = 0;
  // The file already holds 16 bytes, so up to 4080 of the new ones could land before the failure,
  // and these have to be taken off again.
  onDiskFullAt(4096, [&] {
    error = errorOf([&] { files_.append("tk211435.hst", std::string(100000, 'x')); });
  });
  EXPECT_EQ(error, ERR_DEVICE_IO);
  EXPECT_EQ(get(work_ / "data" / "TK211435.HST"), "the first save\r\n");
}

TEST_F(DiskFilesTest, AFileLargerThanItsReaderTakesIsRefusedWithItsNameAndSize) {
  put(work_ / "data" / "BACKUP.BK", std::string(5000, 'x'));
  try {
    // The limit is inclusive: 5000 bytes are refused at 4999 and read at 5000. The message gives
    // the name as the caller spelled it, not as it is on disk.
    files_.read("backup.bk", 4999);
    FAIL() << "read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), ERR_BAD_FILE_NUMBER);
    EXPECT_STREQ(e.what(), "backup.bk is 5000 bytes, more than the 4999 it can be: not read");
  }
  EXPECT_EQ(files_.read("BACKUP.BK", 5000).size(), 5000u);
}

TEST_F(DiskFilesTest, RenameGivesAFreeNameAndNeverReplaces) {
  put(work_ / "data" / "backup.bk", "unloaded\r\n");
  put(work_ / "data" / "BACKUP-1.BK", "kept before\r\n");
  // The new name is matched in either case too; a bare rename on a case-sensitive disk would see
  // "backup-1.bk" as free.
  EXPECT_EQ(errorOf([&] { files_.renameFile("BACKUP.BK", "backup-1.bk"); }), ERR_DEVICE_IO);
  files_.renameFile("BACKUP.BK", "BACKUP-2.BK");
  EXPECT_EQ(get(work_ / "data" / "BACKUP-2.BK"), "unloaded\r\n");
  EXPECT_EQ(get(work_ / "data" / "BACKUP-1.BK"), "kept before\r\n");
  EXPECT_FALSE(files_.exists("BACKUP.BK"));
  EXPECT_EQ(errorOf([&] { files_.renameFile("BACKUP.BK", "X.BK"); }), ERR_FILE_NOT_FOUND);
  EXPECT_EQ(errorOf([&] { files_.renameFile("BACKUP-2.BK", "../X.BK"); }), ERR_BAD_FILE_NAME);
}

TEST_F(DiskFilesTest, WriteThatCannotBePutInPlaceLeavesWhatWasThere) {
  // A directory that is not empty cannot be replaced by a file, so the new contents can be written
  // but not put in place.
  fs::create_directories(work_ / "data" / "TK211435.HST" / "inside");
  EXPECT_EQ(errorOf([&] { files_.write("TK211435.HST", "track\r\n"); }), ERR_DEVICE_IO);
  EXPECT_TRUE(fs::is_directory(work_ / "data" / "TK211435.HST" / "inside"));
  EXPECT_EQ(entries(work_ / "data"), std::vector<std::string>{"TK211435.HST"});
}

TEST_F(DiskFilesTest, ListMatchesWildcardsInEitherCaseSorted) {
  for (const char* name : {"BK211435.BK", "backup.bk", "FREQ1.BK", "TK211435.HST", "notes.txt",
                           ".hidden.bk", "BK2114.BK.OLD"}) {
    put(work_ / "data" / name, "x");
  }
  // Matches "*.BK" but is missing from the expected names, as only files are listed.
  fs::create_directories(work_ / "data" / "OLD.BK");
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // The six question marks take exactly "211435". In "b*" the order ignores case, and
  // "BK2114.BK.OLD" comes before "BK211435.BK" because a point sorts before "3". The file
  // ".hidden.bk" appears nowhere, not even for "*.*.*", which its two points would fit.
  const Case cases[] = {
      {"*.BK", {"backup.bk", "BK211435.BK", "FREQ1.BK"}},
      {"BK??????.BK", {"BK211435.BK"}},
      {"*.hst", {"TK211435.HST"}},
      {"b*", {"backup.bk", "BK2114.BK.OLD", "BK211435.BK"}},
      {"*.*.*", {"BK2114.BK.OLD"}},
      {"?.BK", {}},
      {"\\*", {}},
  };
  // The last pattern looks in the root directory, which does not exist here: the list is empty and
  // no error is raised.
  for (const Case& c : cases) EXPECT_EQ(files_.list(c.pattern), c.names) << c.pattern;
}

}  // namespace
}  // namespace zeko
