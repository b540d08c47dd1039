// A flood on a network TNC: the station in real time with its TNC on a loopback TCP line into
// which a writer pours monitor lines at 4 MB/s, transmission off (a TNC that floods answers no
// beacon handshake). A key (L and P in turn) is pressed every 250 ms; prints how long the keys
// waited to be taken (median and worst) and the lines a second the station took. Target: every
// key taken within 100 ms.
//
//   cmake --build build-rel --target bench_flood_keys && build-rel/bench/bench_flood_keys
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/startup.h"
#include "headless/real_time.h"
#include "headless/recording_speaker.h"
#include "headless/script_keyboard.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "host/real_clock.h"
#include "host/serial_ports.h"
#include "state/state.h"

using namespace zeko;
namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr double FLOOD_BYTES_PER_SECOND = 4e6;
constexpr int KEYS = 40;
constexpr auto KEY_EVERY = std::chrono::milliseconds(250);

// Accepts one connection on a free loopback port and writes lines to it at the flood's rate
// until told to stop.
class Flooder {
 public:
  Flooder() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { pour(); });
  }
  ~Flooder() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  double bytesSent() const { return static_cast<double>(sent_); }

 private:
  void pour() {
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    std::string burst;  // a hundredth of a second of the flood
    for (int i = 0; burst.size() < FLOOD_BYTES_PER_SECOND / 100; ++i)
      burst += "F" + std::to_string(i) + "Z>BEACON:Flood beacon number " + std::to_string(i) + "\r";
    auto due = WallClock::now();
    while (!stop_) {
      due += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(due);
      std::size_t at = 0;
      while (at < burst.size() && !stop_) {
        const ssize_t put = ::send(fd, burst.data() + at, burst.size() - at, MSG_NOSIGNAL);
        if (put <= 0) break;
        at += static_cast<std::size_t>(put);
        sent_ += put;
      }
    }
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> sent_{0};
};

// The real-time poll of a headless station, which also presses the keys and times them: a key
// counts as taken once the keyboard no longer holds it.
class KeyTimingPump : public EventPump {
 public:
  KeyTimingPump(HostSerialPorts& ports, ScriptKeyboard& keyboard)
      : ports_(ports), keyboard_(keyboard) {}
  void poll() override {
    look();
    sleepUntilDue(ports_, 0);
  }
  void pollIdle(double seconds) override {
    look();
    sleepUntilDue(ports_, seconds);
  }
  void busy() override { look(); }

  std::vector<double> waitedMs;

 private:
  void look() {
    const auto now = WallClock::now();
    if (!started_) {
      // The questionnaire's answers are typed ahead; timing starts once they are taken.
      if (!keyboard_.empty()) return;
      started_ = true;
      nextPress_ = now + KEY_EVERY;
      return;
    }
    if (pending_ && keyboard_.empty()) {
      pending_ = false;
      waitedMs.push_back(std::chrono::duration<double, std::milli>(now - pressedAt_).count());
      if (static_cast<int>(waitedMs.size()) == KEYS) throw ProgramExit{0};
    }
    if (!pending_ && now >= nextPress_) {
      keyboard_.press(waitedMs.size() % 2 == 0 ? "L" : "P");
      pending_ = true;
      pressedAt_ = now;
      nextPress_ = now + KEY_EVERY;
    }
  }

  HostSerialPorts& ports_;
  ScriptKeyboard& keyboard_;
  bool started_ = false;
  bool pending_ = false;
  WallClock::time_point pressedAt_, nextPress_;
};

}  // namespace

int main() {
  const fs::path work =
      fs::temp_directory_path() / ("zeko-bench-flood-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "root");
  fs::copy(fs::path(ZEKO_SOURCE_DIR) / "data" / "maps", work / "data");
  Flooder flooder;

  Screen screen;
  loadScreenFonts(screen);
  // Callsign, then the defaults (TNC on COM1: at 9600 on VHF, no sensor, local clock), then
  // ctrl-X: transmission off.
  ScriptKeyboard keyboard;
  for (const char* key : {"N", "0", "C", "A", "L", "L", "\r", "\r", "\r", "\r", "\r", "\r", "\x18"})
    keyboard.press(key);
  HostSerialPorts ports("tcp:127.0.0.1:" + std::to_string(flooder.port()), "none");
  RealClock clock;
  SimulatedClock silentClock;
  RecordingSpeaker speaker(silentClock);
  DiskFiles files((work / "data").string(), (work / "root").string());
  SeededRandom random;
  KeyTimingPump pump(ports, keyboard);
  Platform platform{screen, keyboard, ports, clock, speaker, files, random, pump, ""};
  const auto state = std::make_unique<State>(platform);
  const auto start = WallClock::now();
  try {
    startUp(*state);
  } catch (const ProgramExit&) {
  }
  const double wall = std::chrono::duration<double>(WallClock::now() - start).count();
  std::vector<double> waited = pump.waitedMs;
  std::sort(waited.begin(), waited.end());
  if (waited.empty()) {
    std::printf("flood keys: no key was timed\n");
    return 1;
  }
  std::printf("flood keys: %.1f ms median, %.1f ms worst of %zu keys (target: within 100 ms)\n",
              waited[waited.size() / 2], waited.back(), waited.size());
  std::printf("flood offered: %.0f bytes/s over %.1f s\n", flooder.bytesSent() / wall, wall);
  fs::remove_all(work);
  return 0;
}
