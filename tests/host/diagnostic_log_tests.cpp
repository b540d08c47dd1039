// The log file: what the streams say goes to them and to the file, the runs before are kept up
// to their number, one run's file stays within its bound, and a directory that cannot hold a
// file leaves the streams as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/diagnostic_log.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

// Runs the log over string streams that stand in for the console, then reads the file back from
// disk. Each test has a folder of its own, named by process and test, which is cleared before and
// after but not created here. The log lives in an inner block or a loop body, so it is destroyed
// before its file is read.
class DiagnosticLogTest : public ::testing::Test {
 protected:
  DiagnosticLogTest()
      : work_(fs::temp_directory_path() /
              ("zeko-log-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(work_);
  }
  ~DiagnosticLogTest() override { fs::remove_all(work_); }

  std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path work_;
};

TEST_F(DiagnosticLogTest, StreamsGoOnAndTheirTextIsInTheFile) {
  std::ostringstream err, out;
  {
    // Neither the folder nor its parent exists yet, so the log has to make both.
    DiagnosticLog log(work_ / "state", err, "zeko 3.06, started today");
    log.alsoCopy(out);
    err << "zeko: COM1: /dev/ttyUSB0: cannot open" << '\n';
    out << "zeko: the demo runs in /tmp/x\n";
    EXPECT_EQ(log.path(), work_ / "state" / "zeko.log");
  }
  // The log is gone by now: this line must still reach the stream and must not appear in the file.
  err << "after the log\n";
  EXPECT_EQ(err.str(), "zeko: COM1: /dev/ttyUSB0: cannot open\nafter the log\n");
  EXPECT_EQ(out.str(), "zeko: the demo runs in /tmp/x\n");
  // Both streams share one file in the order they spoke; the heading is in the file alone.
  EXPECT_EQ(get(work_ / "state" / "zeko.log"),
            "zeko 3.06, started today\nzeko: COM1: /dev/ttyUSB0: cannot open\n"
            "zeko: the demo runs in /tmp/x\n");
}

TEST_F(DiagnosticLogTest, TheRunsBeforeAreKeptUpToTheirNumber) {
  for (int run = 1; run <= 7; ++run) {
    std::ostringstream err;
    // With 3 earlier runs kept, the seventh run leaves 6, 5 and 4 under the numbered names, and
    // runs 1 to 3 are dropped.
    DiagnosticLog log(work_, err, "run " + std::to_string(run), LOG_BYTES, 3);
  }
  EXPECT_EQ(get(work_ / "zeko.log"), "run 7\n");
  EXPECT_EQ(get(work_ / "zeko.log.1"), "run 6\n");
  EXPECT_EQ(get(work_ / "zeko.log.2"), "run 5\n");
  EXPECT_EQ(get(work_ / "zeko.log.3"), "run 4\n");
  EXPECT_FALSE(fs::exists(work_ / "zeko.log.4"));
}

TEST_F(DiagnosticLogTest, ARunThatSaysTooMuchFillsItsFileToTheBoundAndNoFurther) {
  std::ostringstream err;
  const std::string line(99, 'x');
  {
    DiagnosticLog log(work_, err, "heading", 1000);
    for (int i = 0; i < 50; ++i) err << line << '\n';
  }
  // The bound is for the file only: the stream still gets all 5000 bytes.
  EXPECT_EQ(err.str().size(), 50u * 100u);
  const std::string file = get(work_ / "zeko.log");
  // The heading is not counted in the bound, so the most allowed is 8 + 1000 bytes, the closing
  // notice included.
  EXPECT_LE(file.size(), std::string("heading\n").size() + 1000);
  EXPECT_GE(file.size(), 900u);
  EXPECT_NE(file.find("the log is full"), std::string::npos);
  EXPECT_EQ(file.back(), '\n');
}

TEST_F(DiagnosticLogTest, WithoutAFileTheStreamAloneGoesOnAndSaysSo) {
  fs::create_directories(work_);
  // A plain file where the folder should be makes opening the log fail whatever rights the test
  // runs with.
  std::ofstream(work_ / "not-a-directory") << "a file";
  std::ostringstream err;
  {
    DiagnosticLog log(work_ / "not-a-directory", err, "heading");
    EXPECT_TRUE(log.path().empty());
    err << "still said\n";
  }
  EXPECT_NE(err.str().find("zeko: no log file in"), std::string::npos);
  EXPECT_NE(err.str().find("still said\n"), std::string::npos);
}

}  // namespace
}  // namespace zeko
