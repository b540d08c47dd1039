// zeko-tncsim: the station's built-in TNC on a pseudo-terminal. It prints the terminal's name
// on the first line of its output and runs until interrupted; the station (or any terminal
// program) opens that name as its serial port:  zeko --com1 /dev/pts/N
// Usage: zeko-tncsim [--traffic FILE] [--mycall CALL] [--utc]
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "devices/tnc_simulator.h"
#include "host/pty_channel.h"
#include "host/real_clock.h"
#include "platform/error.h"

namespace {

// The PC's COM1: receive buffer, and how long the loop sleeps at most between looks at the
// line and the clock.
constexpr int RECEIVE_BUFFER_BYTES = 2048;
constexpr int POLL_MS = 10;

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
  stopRequested = 1;
}

struct Options {
  std::string trafficPath = std::string(ZEKO_SOURCE_DIR) + "/data/demo/traffic.txt";
  std::string myCall;
  bool utc = false;
};

bool readOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--traffic" && i + 1 < argc) {
      options.trafficPath = argv[++i];
    } else if (arg == "--mycall" && i + 1 < argc) {
      options.myCall = argv[++i];
    } else if (arg == "--utc") {
      options.utc = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!readOptions(argc, argv, options)) {
    std::cerr << "usage: zeko-tncsim [--traffic FILE] [--mycall CALL] [--utc]\n"
                 "  --traffic FILE  the capture to monitor (default data/demo/traffic.txt)\n"
                 "  --mycall CALL   the callsign the TNC remembers (default NOCALL)\n"
                 "  --utc           report times in UTC instead of local time\n";
    return 2;
  }
  std::ifstream file(options.trafficPath, std::ios::binary);
  if (!file) {
    std::cerr << "zeko-tncsim: cannot read " << options.trafficPath << "\n";
    return 1;
  }
  std::ostringstream text;
  text << file.rdbuf();
  zeko::ParsedTraffic parsed = zeko::parseDemoTraffic(text.str());
  for (const zeko::TrafficProblem& problem : parsed.problems) {
    std::cerr << options.trafficPath << ":" << problem.lineNumber << ": " << problem.reason
              << " (left out)\n";
  }
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  try {
    zeko::RealClock clock(options.utc);
    zeko::PtyChannel line("TNC", RECEIVE_BUFFER_BYTES);
    zeko::TncSimulator tnc(clock, std::move(parsed.traffic), RECEIVE_BUFFER_BYTES, options.myCall);
    std::cout << line.slaveName() << std::endl;
    while (!stopRequested) {
      zeko::waitForInput({line.waitFd()}, POLL_MS);
      line.pull();
      if (int typed = line.bytesWaiting(); typed > 0) tnc.write(line.read(typed));
      if (int heard = tnc.bytesWaiting(); heard > 0) line.write(tnc.read(heard));
    }
  } catch (const zeko::ZekoError& error) {
    std::cerr << "zeko-tncsim: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
