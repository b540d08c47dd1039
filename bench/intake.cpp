// Monitor lines per second from the TNC's bytes on channel 1 to stored records, single core,
// over the demo capture (data/demo/traffic.txt) in a loop, one line per main-loop read:
//   IntakeWithStatusLine  every line and its tag drawn on row 25 of the framebuffer, with the
//                         console fonts (target 250,000 lines/s);
//   IntakeWithoutScreen   nothing drawn: row 25 held by a hooked station, and the LATEST screen
//                         under a full message window, so no beacon line shows either
//                         (target 1,000,000 lines/s).
// A full text screen is up (no map to plot on, no list to rewrite) and track-history saving is
// off, so the figures are the intake's own. Run:
//   cmake --build build --target bench_intake && build/bench/bench_intake
#include "decode/intake.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/demo_traffic.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/seeded_random.h"
#include "platform/host/disk_files.h"
#include "platform/host/font.h"

namespace zeko {
namespace {

class StepPump : public EventPump {
 public:
  explicit StepPump(SimulatedClock& clock) : clock_(clock) {}
  void poll() override { clock_.advance(1); }

 private:
  SimulatedClock& clock_;
};

std::vector<std::string> demoLines() {
  std::ifstream file(std::string(ZEKO_SOURCE_DIR) + "/data/demo/traffic.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> lines;
  for (const TrafficLine& line : parseDemoTraffic(text.str()).traffic.lines)
    lines.push_back(line.text + "\r\n");
  return lines;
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
    s.frame.currentScreen = "OTHR";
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

void runIntake(benchmark::State& bench, bool drawn) {
  const std::vector<std::string> lines = demoLines();
  BenchStation station;
  State& s = station.s;
  if (!drawn) {
    s.tables.hooked = ON;
    s.frame.currentScreen = "LATEST";
    s.frame.msgWindowShown = ON;
    s.transmit.inMsgCount = 11;
    s.transmit.outMsgCount = 11;
  }
  MemoryChannel& tnc = station.ports.memoryChannel(1);
  std::size_t next = 0;
  for (auto _ : bench) {
    tnc.feed(lines[next]);
    readPackets(s);
    if (++next == lines.size()) next = 0;
  }
  bench.SetItemsProcessed(bench.iterations());
  bench.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void IntakeWithStatusLine(benchmark::State& bench) {
  runIntake(bench, true);
}
void IntakeWithoutScreen(benchmark::State& bench) {
  runIntake(bench, false);
}

BENCHMARK(IntakeWithStatusLine);
BENCHMARK(IntakeWithoutScreen);

}  // namespace
}  // namespace zeko

BENCHMARK_MAIN();
