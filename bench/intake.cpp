// Monitor lines per second from the TNC's bytes on channel 1 to stored records, on one core, in
// two modes, each from a fresh station over the whole capture, one line per main-loop read:
//   drawn  every line and its tag drawn on row 25 with the console fonts, the beacon lines on
//          row 24, over a full text screen (target 1,000,000 lines/s on the 200-station capture);
//   quiet  nothing drawn: row 25 held by the hook on the own station (which no full table
//          drops), the LATEST screen under a full message window (target 3,000,000 lines/s).
// Track-history saving is off, so the figures are the intake's own. A counting allocator counts
// the heap allocations once the tables are full (target 0 per line). Each run ends with a
// checksum of the tables, the framebuffer, the text grid and what was sent to the TNC, compared
// with the one the station made before the intake was tuned, for the two captures the figures
// are given for; the quiet run also checks that nothing at all was drawn.
//
// The capture is any file of monitor lines (CR LF or LF); by default the 200-station one the
// build writes with tools/capturegen (`zeko-capturegen 1000000 200`). The demo capture
// (data/demo/traffic.txt, 59 stations, tables never full) runs first as a second input.
//   cmake --build build-rel --target bench_intake && taskset -c 3 build-rel/bench/bench_intake
// The last line reads: quiet_lines_per_s=N drawn_lines_per_s=N allocations_per_line=N
// For profiling one capture and one mode: `--no-demo`, `--only quiet|drawn` (no checksum
// compared then), e.g. under `valgrind --tool=callgrind` with a 60,000-line capture.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "counting_allocator.h"
#include "devices/demo_traffic.h"
#include "headless/headless_platform.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "quiet_station.h"
#include "road/heard_lines.h"
#include "step_pump.h"
#include "transmit/messages.h"

namespace zeko {
namespace {

// Lines before the allocations are counted: by then every table is full on a busy capture.
constexpr std::size_t WARM_UP_LINES = 20000;
// The demo capture is short: it is replayed until at least this many lines have gone through.
constexpr std::size_t DEMO_LINES = 200000;
constexpr int RUNS = 3;

struct Capture {
  std::string name;
  std::vector<std::string> lines;  // each with its CR LF
};

Capture demoCapture() {
  std::ifstream file(std::string(ZEKO_SOURCE_DIR) + "/data/demo/traffic.txt");
  std::stringstream text;
  text << file.rdbuf();
  Capture capture{"demo", {}};
  const auto traffic = parseDemoTraffic(text.str()).traffic.lines;
  while (capture.lines.size() < DEMO_LINES)
    for (const TrafficLine& line : traffic) capture.lines.push_back(line.text + "\r\n");
  return capture;
}

Capture fileCapture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "bench_intake: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  Capture capture{std::filesystem::path(path).filename().string(), {}};
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    capture.lines.push_back(line + "\r\n");
  }
  return capture;
}

struct BenchStation {
  BenchStation()
      : files(workDirectory(), workDirectory()),
        ports("mem", "mem"),
        headless(clock, files, random, ports, true, true),
        platform(headless.bind(pump, "")),
        s(platform) {
    clock.set({1996, 9, 14}, 12 * 3600 * 100);
    loadScreenFonts(headless.screen);
    s.settings.myCall = "N0ZEK";
    s.settings.tncPresent = ON;
    s.settings.fileSavingOn = OFF;
    s.frame.currentScreen = ScreenKind::Other;
    s.channels.tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  }
  static std::string workDirectory() {
    return (std::filesystem::temp_directory_path() / "zeko-bench-intake").string();
  }

  SimulatedClock clock;
  DiskFiles files;
  SeededRandom random;
  HostSerialPorts ports;
  HeadlessPlatform headless;
  StepPump pump{clock};
  Platform platform;
  State s;
};

// FNV-1a over everything a line can change.
class Checksum {
 public:
  void add(const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= static_cast<const unsigned char*>(data)[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void add(const std::string& text) { add(text.data(), text.size()); }
  template <typename Number>
  void number(Number value) {
    add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::uint64_t stationChecksum(BenchStation& station) {
  Checksum sum;
  const Tables& t = station.s.tables;
  for (const BeaconRecord& r : t.LatestList) sum.add(r.text());
  for (const StationRecord& r : t.PositList) sum.add(r.text());
  for (double v : t.positMarked) sum.number(v);
  for (double v : t.uplinkNextDue) sum.number(v);
  for (double v : t.uplinkPeriod) sum.number(v);
  for (const BeaconRecord& r : t.AllBeaconList) sum.add(r.text());
  for (int row = 0; row < STATION_ROWS; ++row)
    for (int hour = 0; hour < HOUR_COLUMNS; ++hour) sum.number(t.HeardCounts.at(hour, row));
  for (const StationRecord& r : t.TrackMemory) sum.add(r.text());
  for (int v : {t.latestCount, t.positCount, t.allCount, t.hourColumn, t.trackCount, t.latestIndex,
                t.positIndex, t.alarmIndex, t.trackedIndex, t.hooked, t.hookedIndex})
    sum.number(v);
  const Screen& screen = station.headless.screen;
  sum.add(screen.pixels(), static_cast<std::size_t>(Screen::WIDTH) * screen.height());
  for (int row = 1; row <= Screen::ROWS; ++row) {
    sum.add(screen.rowText(row));
    for (int col = 1; col <= Screen::COLS; ++col) {
      sum.number(screen.foregroundAt(row, col));
      sum.number(screen.backgroundAt(row, col));
    }
  }
  sum.add(station.ports.memoryChannel(1).sent());
  return sum.value();
}

struct RunResult {
  double linesPerSecond = 0;
  double allocationsPerLine = 0;
  std::uint64_t checksum = 0;
  bool quietHeld = true;
};

RunResult runOnce(const Capture& capture, bool drawn) {
  BenchStation station;
  State& s = station.s;
  if (!drawn) holdScreenStill(s);
  MemoryChannel& tnc = station.ports.memoryChannel(1);
  const Screen& screen = station.headless.screen;
  const std::uint64_t changesBefore = screen.changes();
  allocations = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < capture.lines.size(); ++i) {
    countingAllocations = i >= WARM_UP_LINES;
    tnc.feed(capture.lines[i]);
    readPackets(s);
  }
  countingAllocations = false;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RunResult result;
  result.linesPerSecond = static_cast<double>(capture.lines.size()) / seconds;
  const std::size_t counted =
      capture.lines.size() > WARM_UP_LINES ? capture.lines.size() - WARM_UP_LINES : 0;
  result.allocationsPerLine = counted ? static_cast<double>(allocations) / counted : 0;
  result.quietHeld = drawn || (screen.changes() == changesBefore && isOn(s.tables.hooked));
  result.checksum = stationChecksum(station);
  return result;
}

// The best of a few runs; every run must leave the same station behind.
RunResult run(const Capture& capture, bool drawn) {
  RunResult best = runOnce(capture, drawn);
  for (int i = 1; i < RUNS; ++i) {
    const RunResult next = runOnce(capture, drawn);
    if (next.checksum != best.checksum || !next.quietHeld) best.quietHeld = false;
    best.linesPerSecond = std::max(best.linesPerSecond, next.linesPerSecond);
    best.allocationsPerLine = std::min(best.allocationsPerLine, next.allocationsPerLine);
  }
  return best;
}

// The checksums the station made of each capture before the intake was tuned (the plain
// intake, built with this benchmark): a change of behaviour elsewhere means recording them
// again.
struct Reference {
  const char* name;
  std::size_t lines;
  std::uint64_t quiet;
  std::uint64_t drawn;
};
constexpr Reference REFERENCES[] = {
    {"demo", 0, 0x8779bc5b44995925ULL, 0x3489a54b621d4d4bULL},
    {"capture200.txt", 1000000, 0xd42cfcc06ee216c2ULL, 0x14299730be6efc4aULL},
};

bool checked(const Capture& capture, const RunResult& quiet, const RunResult& drawn) {
  for (const Reference& r : REFERENCES) {
    if (capture.name != r.name || (r.lines && r.lines != capture.lines.size())) continue;
    const bool same = quiet.checksum == r.quiet && drawn.checksum == r.drawn;
    std::printf("%s: checksums %s the unoptimised station's\n", capture.name.c_str(),
                same ? "match" : "DIFFER FROM");
    return same;
  }
  std::printf("%s: no recorded checksum for this capture\n", capture.name.c_str());
  return true;
}

struct Figures {
  RunResult quiet;
  RunResult drawn;
  bool ok = true;
};

// `--only quiet` or `--only drawn` (for profiling one mode): the other is not run or compared.
std::string onlyMode;

Figures measure(const Capture& capture) {
  Figures f;
  if (onlyMode != "drawn") f.quiet = run(capture, false);
  if (onlyMode != "quiet") f.drawn = run(capture, true);
  std::printf("%s: %zu lines\n", capture.name.c_str(), capture.lines.size());
  std::printf("%s: quiet %.0f lines/s (%.0f ns a line), checksum %016llx%s\n", capture.name.c_str(),
              f.quiet.linesPerSecond, 1e9 / f.quiet.linesPerSecond,
              static_cast<unsigned long long>(f.quiet.checksum),
              f.quiet.quietHeld ? "" : ", NOT QUIET or not the same every run");
  std::printf("%s: drawn %.0f lines/s (%.0f ns a line), checksum %016llx\n", capture.name.c_str(),
              f.drawn.linesPerSecond, 1e9 / f.drawn.linesPerSecond,
              static_cast<unsigned long long>(f.drawn.checksum));
  std::printf("%s: allocations per line after %zu lines: quiet %.4f, drawn %.4f\n",
              capture.name.c_str(), WARM_UP_LINES, f.quiet.allocationsPerLine,
              f.drawn.allocationsPerLine);
  if (!onlyMode.empty()) {
    std::printf("%s: only %s measured, checksums not compared\n", capture.name.c_str(),
                onlyMode.c_str());
    return f;
  }
  f.ok = f.quiet.quietHeld && checked(capture, f.quiet, f.drawn);
  return f;
}

}  // namespace
}  // namespace zeko

int main(int argc, char** argv) {
  using namespace zeko;
  // `--no-demo` leaves the demo capture out (for profiling one capture).
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool withDemo = std::erase(args, std::string("--no-demo")) == 0;
  if (const auto only = std::find(args.begin(), args.end(), "--only");
      only != args.end() && only + 1 != args.end()) {
    onlyMode = *(only + 1);
    args.erase(only, only + 2);
  }
  const std::string path = args.empty() ? ZEKO_BENCH_CAPTURE : args.front();
  bool ok = !withDemo || measure(demoCapture()).ok;
  const Figures f = measure(fileCapture(path));
  ok = ok && f.ok;
  std::printf("quiet_lines_per_s=%.0f drawn_lines_per_s=%.0f allocations_per_line=%.4f\n",
              f.quiet.linesPerSecond, f.drawn.linesPerSecond,
              std::max(f.quiet.allocationsPerLine, f.drawn.allocationsPerLine));
  return ok ? 0 : 1;
}
