// The situation page under a busy channel, in three parts, the station fed from a capture
// (by default the 200-station one of tools/capturegen, as for bench_intake) one line per read,
// with the clock following the wall clock so that the snapshots go at their real pace:
//   intake   monitor lines per second with no server at all, then with the server and 100 pages
//            reading the event stream (and doing nothing with it: a browser works on a machine
//            of its own), alternating, the best of five each (target: within 5 %);
//   latency  100 pages on the stream while lines come at 100 a second for 10 s: from just
//            before the station reads a line to each page receiving its event (target: the
//            99th percentile under 100 ms);
//   memory   one page that never reads while the station takes the capture as fast as it can
//            for 12 s: the resident memory every 2 s (target: it stops growing).
//   cmake --build build --target bench_web_page && build/bench/bench_web_page
// The last line reads: intake_ratio=R latency_p99_ms=N rss_growth_mb=N
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "headless/headless_platform.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "road/heard_lines.h"
#include "situation/situation.h"
#include "step_pump.h"
#include "web/web_server.h"

namespace zeko {
namespace {

using WallClock = std::chrono::steady_clock;
const int PAGES = std::getenv("PAGES") ? std::atoi(std::getenv("PAGES")) : 100;
constexpr int RUNS = 5;

std::vector<std::string> readCapture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "bench_web_page: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line + "\r\n");
  }
  return lines;
}

std::filesystem::path workDirectory() {
  return std::filesystem::temp_directory_path() / "zeko-bench-web";
}

// A station taking lines as the main loop would: one read, then the snapshot step, on a
// clock that keeps to the wall clock.
struct BenchStation {
  explicit BenchStation(SituationSink* sink)
      : files(workDirectory().string(), workDirectory().string()),
        ports("mem", "mem"),
        headless(clock, files, random, ports, true, true),
        platform(headless.bind(pump, "")),
        s(platform) {
    clock.set({1996, 9, 14}, START);
    loadScreenFonts(headless.screen);
    platform.situation = sink;
    s.settings.myCall = "N0ZEK";
    s.settings.tncPresent = ON;
    s.settings.fileSavingOn = OFF;
    s.frame.currentScreen = ScreenKind::Other;
    s.channels.tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
    began = WallClock::now();
  }
  void take(const std::string& line) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::now() - began);
    clock.set({1996, 9, 14}, START + elapsed.count() / 10);
    ports.memoryChannel(1).feed(line);
    readPackets(s);
    publishSituation(s);
  }

  static constexpr std::int64_t START = 12 * 3600 * 100;
  SimulatedClock clock;
  DiskFiles files;
  SeededRandom random;
  HostSerialPorts ports;
  HeadlessPlatform headless;
  StepPump pump{clock};
  Platform platform;
  State s;
  WallClock::time_point began;
};

int connectTo(int port, int receiveBuffer = 0) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (receiveBuffer) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::perror("bench_web_page: connect");
    std::exit(1);
  }
  const std::string request = "GET /api/events HTTP/1.1\r\nHost: bench\r\n\r\n";
  (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  return fd;
}

// Pages on the event stream, each on a thread of its own, noting when each heard event came.
class Pages {
 public:
  // `note`: each heard event's serial and arrival noted; else what comes is read and let go.
  Pages(int port, int count, bool note) : note_(note) {
    for (int i = 0; i < count; ++i) fds_.push_back(connectTo(port));
    arrivals_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { read(i); });
  }
  ~Pages() {
    for (const int fd : fds_) shutdown(fd, SHUT_RDWR);
    for (std::thread& t : threads_) t.join();
    for (const int fd : fds_) close(fd);
  }
  // Every (heard serial, arrival) of every page.
  std::vector<std::vector<std::pair<long long, WallClock::time_point>>> arrivals() {
    const std::lock_guard lock(mutex_);
    return arrivals_;
  }
  void clear() {
    const std::lock_guard lock(mutex_);
    for (auto& a : arrivals_) a.clear();
  }

 private:
  void read(int i) {
    std::string pending;
    char buffer[65536];
    for (;;) {
      const ssize_t n = recv(fds_[static_cast<std::size_t>(i)], buffer, sizeof buffer, 0);
      if (n <= 0) return;
      if (!note_) continue;
      const auto now = WallClock::now();
      pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t at = 0;
      std::size_t consumed = 0;
      const std::lock_guard lock(mutex_);
      while ((at = pending.find("event: heard\ndata: ", at)) != std::string::npos) {
        const std::size_t serial = pending.find("\"serial\":", at);
        const std::size_t end = serial == std::string::npos ? serial : pending.find('}', serial);
        if (end == std::string::npos) break;
        arrivals_[static_cast<std::size_t>(i)].emplace_back(
            std::atoll(pending.c_str() + serial + 9), now);
        at = consumed = end;
      }
      // What follows the last event taken may be the start of one cut by the read.
      const std::size_t keepFrom =
          at != std::string::npos
              ? at
              : std::max(consumed, pending.size() - std::min<std::size_t>(pending.size(), 64));
      pending.erase(0, keepFrom);
    }
  }

  bool note_;
  std::vector<int> fds_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::vector<std::vector<std::pair<long long, WallClock::time_point>>> arrivals_;
};

std::unique_ptr<WebServer> startServer() {
  std::filesystem::create_directories(workDirectory() / "web");
  std::ofstream(workDirectory() / "web" / "index.html") << "page";
  WebConfig config;
  config.address = {"127.0.0.1", 0};
  config.folder = workDirectory() / "web";
  return std::make_unique<WebServer>(config);
}

double intakeRun(const std::vector<std::string>& capture, bool withPages) {
  std::unique_ptr<WebServer> server = withPages ? startServer() : nullptr;
  std::unique_ptr<Pages> pages =
      withPages ? std::make_unique<Pages>(server->port(), PAGES, false) : nullptr;
  BenchStation station(server.get());
  const auto start = WallClock::now();
  for (const std::string& line : capture) station.take(line);
  const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
  return static_cast<double>(capture.size()) / seconds;
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

}  // namespace
}  // namespace zeko

int main(int argc, char** argv) {
  using namespace zeko;
  const std::vector<std::string> capture = readCapture(argc > 1 ? argv[1] : ZEKO_BENCH_CAPTURE);
  std::printf("capture: %zu lines\n", capture.size());

  double alone = 0, withPages = 0;
  for (int run = 0; run < RUNS; ++run) {
    alone = std::max(alone, intakeRun(capture, false));
    withPages = std::max(withPages, intakeRun(capture, true));
  }
  const double ratio = withPages / alone;
  std::printf("intake: no page %.0f lines/s, %d pages %.0f lines/s (%.1f %%)\n", alone, PAGES,
              withPages, 100 * (ratio - 1));

  // Latency: lines at a busy channel's pace.
  double p50 = 0, p99 = 0, worst = 0;
  {
    auto server = startServer();
    Pages pages(server->port(), PAGES, true);
    BenchStation station(server.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    constexpr int LINES = 1000;
    std::vector<WallClock::time_point> sent;
    const auto start = WallClock::now();
    for (int i = 0; i < LINES; ++i) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * i));
      sent.push_back(WallClock::now());
      station.take(capture[static_cast<std::size_t>(i)]);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> ms;
    std::size_t missing = 0;
    for (const auto& page : pages.arrivals()) {
      missing += LINES - std::min<std::size_t>(LINES, page.size());
      for (const auto& [serial, at] : page) {
        if (serial < 1 || serial > LINES) continue;
        ms.push_back(std::chrono::duration<double, std::milli>(
                         at - sent[static_cast<std::size_t>(serial - 1)])
                         .count());
      }
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
      p50 = ms[ms.size() / 2];
      p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
      worst = ms.back();
    }
    std::printf(
        "latency: %zu events to %d pages, %zu missing: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        ms.size(), PAGES, missing, p50, p99, worst);
  }

  // Memory with a page that never reads.
  double growth = 0;
  {
    auto server = startServer();
    const int stuck = connectTo(server->port(), 1);
    BenchStation station(server.get());
    const auto start = WallClock::now();
    double first = 0, last = 0;
    int next = 2;
    std::size_t i = 0;
    std::printf("memory:");
    while (WallClock::now() - start < std::chrono::seconds(12)) {
      station.take(capture[i++ % capture.size()]);
      if ((i & 1023) == 0 && WallClock::now() - start >= std::chrono::seconds(next)) {
        last = residentMegabytes();
        if (next == 2) first = last;
        std::printf(" %ds %.1f MB", next, last);
        next += 2;
      }
    }
    std::printf("\n");
    growth = last - first;
    close(stuck);
  }
  std::printf("intake_ratio=%.3f latency_p99_ms=%.2f rss_growth_mb=%.1f\n", ratio, p99, growth);
  return 0;
}
