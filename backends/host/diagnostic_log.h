// The station's diagnostics kept in a file as well as on stderr, for a station started where
// nobody reads its terminal (the desktop entry): DIRECTORY/zeko.log holds this run, zeko.log.1
// to zeko.log.N the runs before it, each file bounded.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace zeko {

constexpr const char* LOG_NAME = "zeko.log";
// What one run's file holds at most; the runs before this one that are kept.
constexpr std::size_t LOG_BYTES = 256 * 1024;
constexpr int LOG_RUNS_KEPT = 4;

class DiagnosticLog {
 public:
  // Turns the older files over (zeko.log becomes zeko.log.1, and so on; the oldest goes),
  // starts this run's file with `heading` and from now on copies everything written to
  // `stream` into it. Where no file can be made (a read-only home), `stream` alone goes on, and
  // says so once.
  DiagnosticLog(const std::filesystem::path& directory, std::ostream& stream,
                const std::string& heading, std::size_t bytes = LOG_BYTES,
                int runsKept = LOG_RUNS_KEPT);
  // `stream` writes to where it wrote before, alone.
  ~DiagnosticLog();
  DiagnosticLog(const DiagnosticLog&) = delete;
  DiagnosticLog& operator=(const DiagnosticLog&) = delete;

  // Another stream copied into the same file (stdout beside stderr), until the log ends.
  void alsoCopy(std::ostream& stream);
  // This run's file; empty when there is none.
  const std::filesystem::path& path() const { return path_; }

 private:
  class Copy;
  std::filesystem::path path_;
  std::ofstream file_;
  std::size_t left_ = 0;
  struct Copied {
    std::ostream* stream;
    std::streambuf* original;
    std::unique_ptr<Copy> copy;
  };
  std::vector<Copied> copied_;
};

}  // namespace zeko
