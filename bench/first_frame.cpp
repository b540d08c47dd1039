// Start to first frame, headless: from nothing (no screen, fonts not loaded) through the
// station's start-up to its first poll, where a front end presents the screen. Target: at
// most 50 ms. Prints the median of 20 start-ups.
//
//   cmake --build build --target bench_first_frame && build/bench/bench_first_frame
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "headless/headless_platform.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "runner/script_runner.h"

using namespace zeko;
namespace fs = std::filesystem;

int main() {
  constexpr int RUNS = 20;
  const fs::path work = fs::temp_directory_path() / "zeko-bench-first-frame";
  std::vector<double> millis;
  for (int i = 0; i < RUNS; ++i) {
    fs::remove_all(work);
    fs::create_directories(work / "root");
    fs::copy(fs::path(ZEKO_SOURCE_DIR) / "data" / "maps", work / "data",
             fs::copy_options::recursive);
    const auto start = std::chrono::steady_clock::now();
    DiskFiles files((work / "data").string(), (work / "root").string());
    SeededRandom random;
    SimulatedClock clock;
    HostSerialPorts ports("mem", "mem");
    HeadlessPlatform platform(clock, files, random, ports, true, true);
    loadScreenFonts(platform.screen);
    // A script of one boot: the runner ends the program at its first poll.
    Command boot;
    boot.verb = Verb::BOOT;
    std::ostringstream report;
    ScriptRunner runner(Script{"first-frame", {boot}}, platform, report);
    if (runner.run() != 0) {
      std::fprintf(stderr, "the start-up failed:\n%s", report.str().c_str());
      return 1;
    }
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  fs::remove_all(work);
  std::sort(millis.begin(), millis.end());
  std::printf("first frame: %.2f ms (median of %d headless start-ups)\n", millis[RUNS / 2], RUNS);
  return 0;
}
