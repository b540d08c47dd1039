// zeko-export: track-history files (TKddhhmm.HST, or any concatenation of them), session
// recordings (--record) and a backup file (.BK) as one GPX 1.1 document for any mapping
// program:
//   zeko-export [--month MM --year YYYY] [--offset HOURS] [--backup FILE.BK] [--maps DIR]
//               [-o OUT.gpx] [HISTORY.HST | RECORDING ...]
// The DDHHMM stamps are resolved against the month and year given, or else against each file's
// own date (a recording's: the date its session started); --offset is how many hours the
// station's clock ran ahead of UTC (-5 for EST). A recording is replayed by the station itself,
// on the maps of --maps DIR (default: the bundled ones) and the configuration its header keeps,
// with track logging on: the tracks are those its track-history files would hold.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "devices/session_recording.h"
#include "export/gpx.h"
#include "files/track_history.h"
#include "host/data_directory.h"
#include "platform/error.h"
#include "runner/replay_station.h"

namespace {

// A track history written during a replay: at most the 198 points of a full memory, a few
// times over within one minute.
constexpr std::size_t RECORDING_HISTORY_BYTES_MOST = 16 << 20;

using zeko::gpx::StampMonth;

constexpr const char* USAGE =
    "usage: zeko-export [--month MM --year YYYY] [--offset HOURS] [--backup FILE.BK]\n"
    "                   [--maps DIR] [-o OUT.gpx] [HISTORY.HST | RECORDING ...]\n";

struct Options {
  int month = 0;
  int year = 0;
  double offsetHours = 0;
  std::string backup;
  std::string maps;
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
      else if (arg == "--maps")
        o.maps = value();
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

// The configuration file a recording's header keeps ("config<TAB>CFIG214.ZEK: line").
std::string recordedConfiguration(std::string_view text) {
  std::string configuration;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    constexpr std::string_view PREFIX = "config\tCFIG214.";
    const std::size_t colon = line.find(": ");
    if (!line.starts_with(PREFIX) || colon == std::string_view::npos) continue;
    const std::optional<std::string> bytes = zeko::unescapeRecorded(line.substr(colon + 2));
    if (bytes) configuration += *bytes + "\r\n";
  }
  return configuration;
}

// What the station's track-history files would hold after replaying the recording with track
// logging on: every file it writes as its track memory fills, and the memory at the end.
std::string recordingTracks(const Options& o, const std::string& path, const std::string& text,
                            const zeko::ParsedRecording& recording) {
  namespace fs = std::filesystem;
  const std::string configuration = recordedConfiguration(text);
  if (configuration.empty())
    throw std::runtime_error(path + " keeps no configuration file in its header to replay with");
  const fs::path maps = o.maps.empty() ? zeko::bundledDataDirectory() / "maps" : fs::path(o.maps);
  if (!fs::exists(maps / "MAPLIST.map"))
    throw std::runtime_error("no maps in " + maps.string() + " (--maps DIR names them)");
  const fs::path scratch = fs::temp_directory_path() / ("zeko-export-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy(maps, scratch / "data", fs::copy_options::recursive);
  fs::create_directories(scratch / "root");
  std::ofstream(scratch / "root" / "CFIG214.ZEK", std::ios::binary) << configuration;
  std::string history;
  {
    zeko::ReplayStation station(&recording, (scratch / "data").string(),
                                (scratch / "root").string());
    station.startUp();
    zeko::State& s = station.state();
    s.settings.fileSavingOn = zeko::ON;
    // A full track memory is written at once, and read here before a later one of the same
    // minute takes its name.
    // Writes within one minute go to one file, one after the other: only what is new is taken.
    std::map<std::string, std::size_t> taken;
    const auto takeWritten = [&history, &taken](zeko::State& st) {
      const std::string name = "TK" + st.frame.dayTimeStamp + ".HST";
      if (!st.platform.files.exists(name)) return;
      const std::string text = st.platform.files.read(name, RECORDING_HISTORY_BYTES_MOST);
      std::size_t& already = taken[name];
      if (text.size() > already) history += text.substr(already);
      already = text.size();
    };
    int count = s.tables.trackCount;
    station.runToEnd([&](zeko::State& st) {
      if (st.tables.trackCount < count) takeWritten(st);
      count = st.tables.trackCount;
    });
    zeko::writeTrackHistory(s);
    takeWritten(s);
  }
  fs::remove_all(scratch);
  return history;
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
    for (const std::string& path : o.histories) {
      const std::string text = readFile(path);
      const zeko::ParsedRecording recording = zeko::parseRecording(text);
      if (!recording.isRecording) {
        zeko::gpx::addTrackHistory(out, text, monthOf(o, path), o.offsetHours);
        continue;
      }
      StampMonth month = monthOf(o, path);
      if (o.month == 0 && recording.startDate)
        month = StampMonth{recording.startDate->year, recording.startDate->month, 0};
      zeko::gpx::addTrackHistory(out, recordingTracks(o, path, text, recording), month,
                                 o.offsetHours);
    }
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
