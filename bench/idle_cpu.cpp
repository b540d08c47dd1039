// Idle CPU: the station in real time with nothing to do — the real clock, the sleeping poll of
// the window (without the window), the main loop with no key and no byte — for 10 seconds of
// wall time. Prints the
// CPU seconds it used per wall second. Target: at most 0.01 (1 % of a core).
//
//   cmake --build build --target bench_idle_cpu && build/bench/bench_idle_cpu
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/state.h"
#include "frame/startup.h"
#include "platform/headless/real_time.h"
#include "platform/headless/recording_speaker.h"
#include "platform/headless/script_keyboard.h"
#include "platform/headless/seeded_random.h"
#include "platform/host/disk_files.h"
#include "platform/host/font.h"
#include "platform/host/real_clock.h"
#include "platform/host/serial_ports.h"

using namespace zeko;
namespace fs = std::filesystem;

namespace {

constexpr double IDLE_SECONDS = 10;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The window's poll without the window: sleep until a byte or the next hundredth. The
// measurement starts at the first poll, once the start-up has drawn its screen.
class IdlePump : public EventPump {
 public:
  explicit IdlePump(HostSerialPorts& ports) : ports_(ports) {}
  void poll() override {
    const auto now = std::chrono::steady_clock::now();
    if (polls_++ == 0) {
      wallStart_ = now;
      cpuStart_ = cpuSeconds();
    } else if (now - wallStart_ >= std::chrono::duration<double>(IDLE_SECONDS)) {
      const double wall = std::chrono::duration<double>(now - wallStart_).count();
      cpuPerWall_ = (cpuSeconds() - cpuStart_) / wall;
      hundredthsPerPoll_ = wall * 100 / static_cast<double>(polls_);
      throw ProgramExit{0};
    }
    sleepUntilNextHundredth(ports_);
  }
  double cpuPerWall_ = 0;
  double hundredthsPerPoll_ = 0;

 private:
  HostSerialPorts& ports_;
  long polls_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  double cpuStart_ = 0;
};

}  // namespace

int main() {
  const fs::path work = fs::temp_directory_path() / "zeko-bench-idle";
  fs::remove_all(work);
  fs::create_directories(work / "root");
  fs::copy(fs::path(ZEKO_SOURCE_DIR) / "data" / "maps", work / "data", fs::copy_options::recursive);
  Screen screen;
  loadScreenFonts(screen);
  // The questionnaire's answers typed ahead (callsign, then the defaults: TNC on COM1: at 9600
  // on VHF, no sensor, local clock), so the station idles in its main loop.
  ScriptKeyboard keyboard;
  for (const char* key : {"N", "0", "C", "A", "L", "L", "\r", "\r", "\r", "\r", "\r", "\r"}) {
    keyboard.press(key);
  }
  HostSerialPorts ports("mem", "mem");
  RealClock clock;
  SimulatedClock silentClock;
  RecordingSpeaker speaker(silentClock);
  DiskFiles files((work / "data").string(), (work / "root").string());
  SeededRandom random;
  IdlePump pump(ports);
  Platform platform{screen, keyboard, ports, clock, speaker, files, random, pump, ""};
  const auto state = std::make_unique<State>(platform);
  try {
    startUp(*state);
  } catch (const ProgramExit&) {
  }
  fs::remove_all(work);
  std::printf("idle CPU: %.4f CPU seconds per wall second (%.0f s idle)\n", pump.cpuPerWall_,
              IDLE_SECONDS);
  std::printf("idle polls: %.2f hundredths of a second apart\n", pump.hundredthsPerPoll_);
  return 0;
}
