// zeko-export: track-history files (TKddhhmm.HST, or any concatenation of them) and a backup
// file (.BK) as one GPX 1.1 document for any mapping program:
//   zeko-export [--month MM --year YYYY] [--offset HOURS] [--backup FILE.BK] [-o OUT.gpx]
//               [HISTORY.HST ...]
// The DDHHMM stamps are resolved against the month and year given, or else against each file's
// own date; --offset is how many hours the station's clock ran ahead of UTC (-5 for EST).
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "export/gpx.h"
#include "platform/error.h"

namespace {

using zeko::gpx::StampMonth;

constexpr const char* USAGE =
    "usage: zeko-export [--month MM --year YYYY] [--offset HOURS] [--backup FILE.BK]\n"
    "                   [-o OUT.gpx] [HISTORY.HST ...]\n";

struct Options {
  int month = 0;
  int year = 0;
  double offsetHours = 0;
  std::string backup;
  std::string output;
  std::vector<std::string> histories;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError(arg + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--month")
        o.month = std::stoi(value());
      else if (arg == "--year")
        o.year = std::stoi(value());
      else if (arg == "--offset")
        o.offsetHours = std::stod(value());
      else if (arg == "--backup")
        o.backup = value();
      else if (arg == "-o")
        o.output = value();
      else if (arg == "--help")
        throw UsageError("");
      else if (!arg.empty() && arg[0] == '-')
        throw UsageError("unknown option " + arg);
      else
        o.histories.push_back(arg);
    } catch (const std::logic_error&) {
      throw UsageError(arg + " needs a number");
    }
  }
  if ((o.month == 0) != (o.year == 0)) throw UsageError("--month and --year go together");
  if (o.month < 0 || o.month > 12) throw UsageError("--month is 1 to 12");
  if (o.backup.empty() && o.histories.empty()) throw UsageError("no file to export");
  return o;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The month of a file's stamps: the one given, or the file's own local date.
StampMonth monthOf(const Options& o, const std::string& path) {
  if (o.month != 0) return StampMonth{o.year, o.month, 0};
  const auto written = std::filesystem::last_write_time(path);
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm local{};
  localtime_r(&t, &local);
  return StampMonth{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = parse(argc, argv);
  } catch (const UsageError& e) {
    if (*e.what()) std::cerr << "zeko-export: " << e.what() << "\n";
    std::cerr << USAGE;
    return 2;
  }
  try {
    zeko::gpx::Export out;
    if (!o.backup.empty())
      zeko::gpx::addBackup(out, readFile(o.backup), monthOf(o, o.backup), o.offsetHours);
    for (const std::string& path : o.histories)
      zeko::gpx::addTrackHistory(out, readFile(path), monthOf(o, path), o.offsetHours);
    const std::string text = zeko::gpx::gpxText(out);
    if (o.output.empty()) {
      std::cout << text;
    } else {
      std::ofstream file(o.output, std::ios::binary);
      file << text;
      if (!file.flush()) throw std::runtime_error("cannot write " + o.output);
    }
  } catch (const std::exception& e) {
    std::cerr << "zeko-export: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
