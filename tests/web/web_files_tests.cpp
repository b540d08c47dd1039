// The web folder serves its own files only, and the address rules of --web.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "web/web_files.h"
#include "web/web_server.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

// Checks which file, if any, webFile() gives for a request path, and how the --web address and
// token helpers behave. The fixture builds a real folder tree, because links can only be judged on
// disk: web/ is the folder served, secret.txt lies beside it, and links lead from web/ both inside
// and outside. The address tests need no files and do without the fixture.
class WebFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    base = fs::temp_directory_path() / ("zeko-web-files-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "web" / "lib");
    std::ofstream(base / "web" / "index.html") << "page";
    std::ofstream(base / "web" / "lib" / "a.js") << "script";
    std::ofstream(base / "secret.txt") << "secret";
    fs::create_symlink(base / "secret.txt", base / "web" / "out");
    fs::create_symlink(base / "web" / "lib" / "a.js", base / "web" / "in.js");
    // This link leads back to the parent of web/, so /up/secret.txt has no dot parts and is caught
    // only by resolving the link.
    fs::create_directory_symlink(base, base / "web" / "up");
  }
  // remove_all deletes links without following them, so the loop made by "up" does no harm.
  void TearDown() override { fs::remove_all(base); }
  fs::path base;
};

TEST_F(WebFolder, ServesItsOwnFilesAndNothingElse) {
  const fs::path web = base / "web";
  const struct {
    const char* request;
    const char* file;  // under web/, or nullptr when nothing may be served
  } cases[] = {
      {"/", "index.html"},
      {"/index.html", "index.html"},
      {"/lib/a.js", "lib/a.js"},
      {"/in.js", "lib/a.js"},  // a link that stays inside
      {"/../secret.txt", nullptr},
      {"/lib/../../secret.txt", nullptr},
      {"/lib/../index.html", nullptr},  // no dot parts at all, even harmless ones
      {"/./index.html", nullptr},
      {"//index.html", nullptr},
      {"/lib", nullptr},  // a folder
      {"/lib/", nullptr},
      {"/out", nullptr},            // a link to a file outside
      {"/up/secret.txt", nullptr},  // through a link to a folder outside
      {"/lib\\..\\..\\secret.txt", nullptr},
      {"/index.html\x01", nullptr},
      {"/missing.html", nullptr},
      {"index.html", nullptr},
  };
  for (const auto& c : cases) {
    const auto file = webFile(web, c.request);
    if (c.file) {
      ASSERT_TRUE(file) << c.request;
      // The result is the resolved path, so /in.js must give lib/a.js and not the link's own name.
      EXPECT_EQ(*file, fs::canonical(web / c.file)) << c.request;
    } else {
      EXPECT_FALSE(file) << c.request << " gave " << file.value_or("");
    }
  }
}

TEST(WebAddress, PortAloneIsThisMachineAndOtherHostsNeedTheirName) {
  EXPECT_EQ(parseWebAddress("8080").host, "127.0.0.1");
  EXPECT_EQ(parseWebAddress("8080").port, 8080);
  EXPECT_EQ(parseWebAddress("0.0.0.0:80").host, "0.0.0.0");
  // The brackets separate the address's own colons from the one before the port, and are not part
  // of the host.
  EXPECT_EQ(parseWebAddress("[::1]:9000").host, "::1");
  EXPECT_EQ(parseWebAddress("[::1]:9000").port, 9000);
  // Among these, 99999 is above the highest port 65535, 8o has a letter after a valid digit, and
  // 1:2:3 has a second colon without brackets.
  for (const char* bad : {"", "x", ":80", "host:", "host:99999", "host:8o", "[::1]", "1:2:3"})
    EXPECT_THROW(parseWebAddress(bad), std::invalid_argument) << bad;
}

TEST(WebAddress, OnlyLoopbackGoesWithoutAToken) {
  for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"})
    EXPECT_TRUE(isLoopbackHost(host)) << host;
  for (const char* host : {"0.0.0.0", "::", "192.168.1.5", "10.0.0.1", "127.0.0.1.example",
                           "128.0.0.1", "example", "127.0.0.256"})
    EXPECT_FALSE(isLoopbackHost(host)) << host;
  const std::string a = makeAccessToken();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, makeAccessToken());
}

}  // namespace
}  // namespace zeko
