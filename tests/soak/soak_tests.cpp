// A day of the demo at ten times its rate, headless: the station neither grows nor breaks its
// tables, whatever the day brings (hours rolling over, tables filling, the beacon log cut).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devices/demo_traffic.h"
#include "devices/tnc_simulator.h"
#include "frame/startup.h"
#include "headless/recording_speaker.h"
#include "headless/script_keyboard.h"
#include "headless/seeded_random.h"
#include "headless/simulated_clock.h"
#include "host/serial_ports.h"
#include "state/state.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

// Under AddressSanitizer freed memory is held back in a quarantine of hundreds of megabytes,
// which would count as growth here: this program runs without it.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}

namespace zeko {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t HOUR = 360000;  // hundredths
constexpr int RATE = 10;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process's resident memory, in bytes.
long residentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// The demo capture with every time divided by RATE: the same day's traffic, ten times as dense.
DemoTraffic denseDemoTraffic() {
  DemoTraffic traffic =
      parseDemoTraffic(readFile(fs::path(ZEKO_SOURCE_DIR) / "data/demo/traffic.txt")).traffic;
  for (TrafficLine& line : traffic.lines) line.atHundredths /= RATE;
  traffic.loopHundredths /= RATE;
  return traffic;
}

// Lets one hundredth pass at every poll, notes the resident memory after the first hour and
// ends the run after the 24th.
class DayPump : public EventPump {
 public:
  explicit DayPump(SimulatedClock& clock) : clock_(clock), start_(clock.absoluteHundredths()) {}
  void poll() override {
    clock_.advance(1);
    const std::int64_t passed = clock_.absoluteHundredths() - start_;
    if (passed == HOUR) afterHour1 = residentBytes();
    if (passed == 24 * HOUR) {
      afterHour24 = residentBytes();
      throw ProgramExit{0};
    }
  }
  long afterHour1 = 0;
  long afterHour24 = 0;

 private:
  SimulatedClock& clock_;
  std::int64_t start_;
};

TEST(Soak, DayOfTheDemoAtTenTimesItsRateStaysFlatAndSound) {
  StationFolders folders("soak", {.bundledMaps = true, .demoConfiguration = true});

  SimulatedClock clock;
  clock.set({1996, 9, 14}, 12 * HOUR);
  HostSerialPorts ports("sim", "none");
  ports.setSimulator([&clock](int bufferBytes) {
    return std::make_unique<TncSimulator>(clock, denseDemoTraffic(), bufferBytes, "N0ZEK");
  });
  Screen screen;
  ScriptKeyboard keyboard;
  RecordingSpeaker speaker(clock);
  SeededRandom random;
  DayPump pump(clock);
  Platform platform{screen, keyboard, ports, clock, speaker, folders.files, random, pump, {}};
  std::string fatal;
  platform.fatalLog = [&](std::string_view dump) { fatal += dump; };
  auto state = std::make_unique<State>(platform);
  try {
    startUp(*state);
  } catch (const ProgramExit&) {
  }
  EXPECT_EQ(fatal, "");
  ASSERT_GT(pump.afterHour24, 0) << "the day did not come to its end";
  EXPECT_LT(pump.afterHour24 - pump.afterHour1, 1L << 20)
      << "resident " << pump.afterHour1 << " bytes after an hour, " << pump.afterHour24
      << " after a day";
  EXPECT_EQ(tableInvariantFailures(*state), std::vector<std::string>());
  // The day was heard: the tables filled and the running list was logged.
  EXPECT_GT(state->tables.latestCount, 10);
  EXPECT_GT(state->tables.positCount, 10);
}

}  // namespace
}  // namespace zeko
