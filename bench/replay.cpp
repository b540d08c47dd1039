// Lines per second of a recording replayed at max through the whole station: its start-up on
// the bundled maps and the demo configuration, then the main loop taking each line from the
// replay's COM1: through the intake, the decoders and the tables, and drawing the stations
// on the map as the window shows it, the clock following the recording as the window's does
// at max (a hundredth a pass, or at once up to the next line or whatever else is due).
// The recording is made first, by the recorder, from 100,000 lines of the 200-station busy
// channel the build writes with tools/capturegen (`zeko-capturegen 1000000 200`, every table
// full), a line every tenth of a second. Track-history saving is off (its disk writes are not
// the replay's). A counting allocator counts the heap allocations once the tables are full
// (target 0 per line). Beside it, the same lines fed straight to the intake with nothing drawn
// (bench_intake's quiet mode). Target: 1,000,000 lines/s through the whole station.
//   cmake --build build --target bench_replay && taskset -c 3 build/bench/bench_replay
// The last line reads: replay_lines_per_s=N quiet_intake_lines_per_s=N allocations_per_line=N
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "counting_allocator.h"
#include "devices/session_recording.h"
#include "host/session_recorder.h"
#include "quiet_station.h"
#include "road/heard_lines.h"
#include "runner/replay_station.h"
#include "state/state.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t LINES = 100000;
// Lines heard before the allocations are counted: by then every table is full.
constexpr std::size_t WARM_UP_LINES = 20000;
// A busy channel: a line every tenth of a second.
constexpr std::int64_t LINE_SPACING_HUNDREDTHS = 10;
constexpr int RUNS = 3;

fs::path workDirectory() {
  return fs::temp_directory_path() / "zeko-bench-replay";
}

// The station's data and root directories: the bundled maps and the demo configuration.
void prepareStationFiles() {
  const fs::path source(ZEKO_SOURCE_DIR);
  fs::remove_all(workDirectory());
  fs::create_directories(workDirectory() / "root");
  fs::copy(source / "data" / "maps", workDirectory() / "data", fs::copy_options::recursive);
  fs::copy_file(source / "data" / "demo" / "CFIG214.ZEK", workDirectory() / "root" / "CFIG214.ZEK");
}

std::vector<std::string> captureLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "bench_replay: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::vector<std::string> lines;
  std::string line;
  while (lines.size() < LINES && std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line + "\r");
  }
  return lines;
}

// The recording the recorder makes of a TNC printing the capture, in memory where the system
// has a memory file system (each line is flushed to the disk as it is written).
ParsedRecording makeRecording(const std::vector<std::string>& lines) {
  const fs::path shm = "/dev/shm";
  const fs::path path =
      (fs::is_directory(shm) ? shm : workDirectory()) / "zeko-bench-replay-recording.txt";
  fs::remove(path);
  SimulatedClock clock;
  clock.set({1996, 9, 14}, 12 * 360000);
  {
    SessionRecorder recorder(path.string(), clock, [] {
      return SessionRecorder::Header{VERSION_TEXT, "N0ZEK", ""};
    });
    auto line = std::make_unique<MemoryChannel>(1 << 16);
    MemoryChannel& tnc = *line;
    auto com1 = recorder.tap(1, std::move(line));
    for (const std::string& text : lines) {
      clock.advance(LINE_SPACING_HUNDREDTHS);
      tnc.feed(text);
      com1->read(com1->bytesWaiting());
    }
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  fs::remove(path);
  return parseRecording(text.str());
}

struct Result {
  double linesPerSecond = 0;
  double allocationsPerLine = 0;
  std::uint64_t screenChanges = 0;
};

// The station started on the replay, then its main loop until every line has been heard.
Result replayOnce(const ParsedRecording& recording) {
  ReplayStation station(&recording, (workDirectory() / "data").string(),
                        (workDirectory() / "root").string());
  station.startUp();
  State& s = station.state();
  s.settings.fileSavingOn = OFF;
  const std::uint64_t changesBefore = station.screen().changes();
  const std::int64_t warmAt = static_cast<std::int64_t>(WARM_UP_LINES) * LINE_SPACING_HUNDREDTHS;
  std::uint64_t warmAllocations = 0;
  bool warm = false;
  allocations = 0;
  countingAllocations = true;
  const auto start = std::chrono::steady_clock::now();
  station.runToEnd([&](State&) {
    if (!warm && station.replay()->position() >= warmAt) {
      warm = true;
      warmAllocations = allocations;
    }
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  countingAllocations = false;
  Result result;
  result.linesPerSecond = static_cast<double>(LINES) / seconds;
  result.allocationsPerLine = static_cast<double>(allocations - warmAllocations) /
                              static_cast<double>(LINES - WARM_UP_LINES);
  result.screenChanges = station.screen().changes() - changesBefore;
  return result;
}

// The same lines fed straight to the intake of a station whose row 25 is held by the hook on
// the own station, under a full message window: nothing is drawn.
double quietIntakeOnce(const std::vector<std::string>& lines) {
  ReplayStation station(nullptr, (workDirectory() / "data").string(),
                        (workDirectory() / "root").string());
  State& s = station.state();
  s.settings.myCall = "N0ZEK";
  s.settings.tncPresent = ON;
  s.settings.fileSavingOn = OFF;
  holdScreenStill(s);
  s.channels.tnc = station.ports().open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  MemoryChannel& tnc = station.ports().memoryChannel(1);
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& text : lines) {
    tnc.feed(text);
    readPackets(s);
  }
  return static_cast<double>(lines.size()) /
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace
}  // namespace zeko

int main(int argc, char** argv) {
  using namespace zeko;
  const std::string path = argc > 1 ? argv[1] : ZEKO_BENCH_CAPTURE;
  prepareStationFiles();
  const std::vector<std::string> lines = captureLines(path);
  if (lines.size() < LINES) {
    std::fprintf(stderr, "bench_replay: %s has fewer than %zu lines\n", path.c_str(), LINES);
    return 2;
  }
  const ParsedRecording recording = makeRecording(lines);
  std::printf("recording: %zu entries over %.0f s, %zu problems\n", recording.entries.size(),
              static_cast<double>(recording.lengthHundredths) / 100, recording.problems.size());
  Result best;
  double quiet = 0;
  for (int run = 0; run < RUNS; ++run) {
    const Result r = replayOnce(recording);
    if (run == 0 || r.linesPerSecond > best.linesPerSecond) best = r;
    best.allocationsPerLine = std::min(best.allocationsPerLine, r.allocationsPerLine);
    quiet = std::max(quiet, quietIntakeOnce(lines));
  }
  std::printf("replay at max: %.0f lines/s (%.0f ns a line), %llu screen changes\n",
              best.linesPerSecond, 1e9 / best.linesPerSecond,
              static_cast<unsigned long long>(best.screenChanges));
  std::printf("quiet intake: %.0f lines/s (%.0f ns a line)\n", quiet, 1e9 / quiet);
  std::printf("allocations per line after %zu lines: %.4f\n", WARM_UP_LINES,
              best.allocationsPerLine);
  std::printf("replay_lines_per_s=%.0f quiet_intake_lines_per_s=%.0f allocations_per_line=%.4f\n",
              best.linesPerSecond, quiet, best.allocationsPerLine);
  return 0;
}
