// Idle CPU: the station in real time with nothing to do — the real clock, the sleeping poll of
// a headless station, the main loop with no key and no byte — for 10 seconds of wall time.
// Prints the CPU seconds it used per wall second. Target: at most 0.0005 (0.05 % of a core).
//
// Then the program itself in its window, idle on the map screen of the demo configuration with
// nothing attached, for 30 seconds after a 5-second start: its CPU per wall second, resident
// memory and threads. Targets: at most 0.005 (0.5 % of a core) and 30 MB. It uses the display
// in DISPLAY, else a virtual one (Xvfb) of its own; without either it says so and skips.
//
//   cmake --build build --target bench_idle_cpu && build/bench/bench_idle_cpu
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "frame/startup.h"
#include "headless/real_time.h"
#include "headless/recording_speaker.h"
#include "headless/script_keyboard.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "host/real_clock.h"
#include "host/serial_ports.h"
#include "processes.h"
#include "state/state.h"

using namespace zeko;
using namespace zeko::bench;
namespace fs = std::filesystem;

namespace {

constexpr double IDLE_SECONDS = 10;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A headless station's poll in real time: sleep until a byte, the next hundredth, or, when the
// main loop has nothing due sooner, the next whole second. The measurement starts at the first
// poll, once the start-up has drawn its screen.
class IdlePump : public EventPump {
 public:
  explicit IdlePump(HostSerialPorts& ports) : ports_(ports) {}
  void poll() override { pollIdle(0); }
  void pollIdle(double seconds) override {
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
    sleepUntilDue(ports_, seconds);
  }
  double cpuPerWall_ = 0;
  double hundredthsPerPoll_ = 0;

 private:
  HostSerialPorts& ports_;
  long polls_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  double cpuStart_ = 0;
};

constexpr double WINDOW_START_SECONDS = 5;
constexpr double WINDOW_IDLE_SECONDS = 30;

// User and system CPU seconds of a process so far.
double processCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  // Fields 14 and 15 (utime, stime), counted from the state, which is field 3.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/PID/status, such as "VmRSS:", as its number.
long statusValue(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  }
  return -1;
}

void benchWindow(const fs::path& work) {
  std::vector<std::string> env;
  pid_t xvfb = 0;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (!hasXvfb()) {
      std::printf("window idle: skipped (no DISPLAY and no Xvfb)\n");
      return;
    }
    std::string name;
    xvfb = startXvfb(work / "xvfb.log", name);
    env.push_back("DISPLAY=" + name);
  }
  fs::copy_file(fs::path(ZEKO_SOURCE_DIR) / "data" / "demo" / "CFIG214.ZEK",
                work / "root" / "CFIG214.ZEK", fs::copy_options::overwrite_existing);
  const pid_t zeko = spawn({ZEKO_PROGRAM, "--data", (work / "data").string(), "--root",
                            (work / "root").string(), "--com1", "none"},
                           env, work / "zeko.log");
  std::this_thread::sleep_for(std::chrono::duration<double>(WINDOW_START_SECONDS));
  const double cpuStart = processCpuSeconds(zeko);
  const auto wallStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(WINDOW_IDLE_SECONDS));
  const double cpu = processCpuSeconds(zeko) - cpuStart;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const long residentKb = statusValue(zeko, "VmRSS:");
  const long threads = statusValue(zeko, "Threads:");
  stop(zeko);
  if (xvfb != 0) stop(xvfb);
  if (residentKb < 0) {
    std::printf("window idle: the program did not stay up (see %s)\n", (work / "zeko.log").c_str());
    return;
  }
  std::printf("window idle CPU: %.4f CPU seconds per wall second (%.0f s idle)\n", cpu / wall,
              WINDOW_IDLE_SECONDS);
  std::printf("window resident memory: %.1f MB\n", static_cast<double>(residentKb) / 1024);
  std::printf("window threads: %ld\n", threads);
}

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
  std::printf("idle CPU: %.4f CPU seconds per wall second (%.0f s idle)\n", pump.cpuPerWall_,
              IDLE_SECONDS);
  std::printf("idle polls: %.2f hundredths of a second apart\n", pump.hundredthsPerPoll_);
  std::fflush(stdout);
  benchWindow(work);
  fs::remove_all(work);
  return 0;
}
