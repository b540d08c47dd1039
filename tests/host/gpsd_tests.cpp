// The sensor port on a GPS served by the real gpsd: gpsfake replays a small NMEA log through a
// gpsd on a free loopback port, and the station's COM2: (--com2 gpsd:HOST:PORT) must deliver
// the receiver's sentences and nothing of gpsd's own JSON, give the own station its position,
// and report a gpsd that goes away and pick it up again when it is back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/main_loop.h"
#include "host/gpsd_channel.h"
#include "host/serial_ports.h"
#include "platform/error.h"
#include "road/fixes.h"
#include "sensors/nmea.h"
#include "support/test_station.h"

namespace zeko {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* COM2_TEXT = "COM2:4800,N,8,1,CS0,DS0,CD0";
// Every wait here ends at the event it waits for (sentences arriving, a loss reported, gpsd
// listening); this bound only keeps a broken gpsd from hanging the test. A loaded machine may
// take many seconds to start gpsfake and have gpsd pass the replayed receiver's sentences on.
constexpr double EVENT_BOUND_SECONDS = 90;

int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

bool accepting(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

bool onPath(const std::string& program) {
  for (const char* dir : {"/usr/bin/", "/usr/sbin/", "/usr/local/bin/", "/usr/local/sbin/"})
    if (::access((dir + program).c_str(), X_OK) == 0) return true;
  return false;
}

// gpsfake and the gpsd it runs, in their own process group, replaying the log in a loop on
// `port` of the loopback interface.
class FakeGpsd {
 public:
  explicit FakeGpsd(int port) : port_(port) {}
  ~FakeGpsd() { stop(); }

  // Empty when gpsd serves the port; else why it could not run.
  std::string start() {
    const std::string log = std::string(ZEKO_SOURCE_DIR) + "/tests/host/gpsd_route.nmea";
    output_ = ::testing::TempDir() + "gpsfake-" + std::to_string(port_) + ".log";
    // A gpsd stopped just before may still hold the port on a busy machine: the new one is
    // started only once it has let go, so the old one is never taken for the new one.
    const auto freed = steady_clock::now() + std::chrono::seconds(60);
    while (accepting(port_) && steady_clock::now() < freed)
      std::this_thread::sleep_for(milliseconds(50));
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int none = ::open("/dev/null", O_RDONLY);
      ::dup2(none, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      const std::string path = std::string("/usr/sbin:/usr/local/sbin:") + std::getenv("PATH");
      ::setenv("PATH", path.c_str(), 1);
      const std::string portText = std::to_string(port_);
      ::execlp("gpsfake", "gpsfake", "-n", "-q", "-c", "0.05", "-P", portText.c_str(), log.c_str(),
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);
    const auto deadline = steady_clock::now() + std::chrono::seconds(60);
    while (steady_clock::now() < deadline) {
      if (accepting(port_)) return {};
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return "gpsfake ended at once: " + output();
      }
      std::this_thread::sleep_for(milliseconds(50));
    }
    return "gpsd did not listen within 60 seconds: " + output();
  }

  // What gpsfake and its gpsd printed.
  std::string output() const {
    std::ifstream file(output_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  void stop() {
    if (pid_ <= 0) return;
    // gpsfake may be slow to act on the request on a busy machine: after a few seconds the
    // whole group is killed, so the test never hangs on it.
    ::kill(-pid_, SIGTERM);
    int status = 0;
    const auto termDeadline = steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid_, &status, WNOHANG) == 0 && steady_clock::now() < termDeadline)
      std::this_thread::sleep_for(milliseconds(20));
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // gpsd itself may take a moment to let go of the port.
    const auto deadline = steady_clock::now() + std::chrono::seconds(5);
    while (accepting(port_) && steady_clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(20));
  }

 private:
  int port_;
  pid_t pid_ = -1;
  std::string output_;
};

// What the channel delivers until `enough` bytes have come (or, with `untilError`, until the
// first sensor error: a gpsd gone); errors are counted, not raised.
struct Received {
  std::string bytes;
  int errors = 0;
};
Received receive(HostSerialPorts& ports, SerialChannel& channel, std::size_t enough,
                 bool untilError = false) {
  Received got;
  const auto deadline =
      steady_clock::now() + milliseconds(static_cast<int>(EVENT_BOUND_SECONDS * 1000));
  while (got.bytes.size() < enough && !(untilError && got.errors > 0) &&
         steady_clock::now() < deadline) {
    try {
      ports.pullInput();
      const int waiting = channel.bytesWaiting();
      if (waiting > 0) {
        got.bytes += channel.read(waiting);
      } else {
        waitForInput(ports.waitFds(), 20);
      }
    } catch (const ZekoError& e) {
      EXPECT_EQ(e.number(), ERR_DEVICE_IO);
      ++got.errors;
    }
  }
  return got;
}

class GpsdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("gpsfake") || !onPath("gpsd"))
      GTEST_SKIP() << "gpsd cannot run here: gpsd and gpsfake (Debian's gpsd, gpsd-clients) "
                      "are not installed";
    const std::string why = gpsd.start();
    if (!why.empty()) GTEST_SKIP() << "gpsd cannot run here: " << why;
  }

  int port = freeLoopbackPort();
  FakeGpsd gpsd{port};
  std::string address = "gpsd:127.0.0.1:" + std::to_string(port);
};

TEST_F(GpsdTest, TheSensorPortDeliversTheReceiversSentencesAndNoJson) {
  HostSerialPorts ports("none", address);
  auto com2 = ports.open(COM2_TEXT, 1024);
  const Received got = receive(ports, *com2, 600);
  EXPECT_EQ(got.errors, 0);
  ASSERT_GE(got.bytes.size(), 600u) << got.bytes;
  EXPECT_EQ(got.bytes.find('{'), std::string::npos) << got.bytes;
  EXPECT_NE(got.bytes.find("\r\n$GPRMC,1235"), std::string::npos) << got.bytes;
  EXPECT_NE(got.bytes.find(",N,07629.500,W,1,08,0.9,545.4,M,46.9,M,,*52\r\n"), std::string::npos);
  // Every line is a sentence ended as a receiver ends it.
  std::istringstream lines(got.bytes.substr(got.bytes.find('$')));
  std::string line;
  int sentences = 0;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // the last line may still be arriving
    EXPECT_EQ(line.front(), '$') << line;
    EXPECT_EQ(line.back(), '\r') << line;
    ++sentences;
  }
  EXPECT_GE(sentences, 6);
}

TEST_F(GpsdTest, TheOwnStationTakesItsPositionFromGpsd) {
  HostSerialPorts ports("none", address);
  TestStation station;
  State& s = station.s;
  s.tables.PositList[0] = "N0ZEK     141200 @141200/0000.00N/00000.00W#Default Posit";
  s.settings.gpsPort = ON;
  s.channels.sensor = ports.open(COM2_TEXT, 1024);
  // A burst reads what is waiting: wait (in real time) until a second's sentences are there.
  const auto deadline =
      steady_clock::now() + milliseconds(static_cast<int>(EVENT_BOUND_SECONDS * 1000));
  bool fix = false;
  int waiting = 0;
  while (!fix && steady_clock::now() < deadline) {
    ports.pullInput();
    waiting = s.channels.sensor->bytesWaiting();
    if (waiting < 400) {
      waitForInput(ports.waitFds(), 20);
      continue;
    }
    fix = readGps(s);
  }
  ASSERT_TRUE(fix) << waiting << " bytes waiting at the end; gpsfake said: " << gpsd.output();
  const StationRecord& own = s.tables.PositList[0];
  EXPECT_EQ(own.latitudeDegreesText(), "38");
  EXPECT_EQ(own.longitudeText(), "07629.50W");
  EXPECT_EQ(own.marker(), 'z');
  EXPECT_EQ(own.enteredText().substr(2, 2), "12") << "the hour of the sentences";
}

TEST_F(GpsdTest, AGpsdThatGoesAwayIsReportedOnceAndPickedUpAgain) {
  HostSerialPorts ports("none", address);
  ports.setReconnectInterval(milliseconds(100));
  auto com2 = ports.open(COM2_TEXT, 1024);
  ASSERT_GE(receive(ports, *com2, 200).bytes.size(), 200u);
  gpsd.stop();
  const Received lost = receive(ports, *com2, std::string::npos, true);
  EXPECT_EQ(lost.errors, 1) << "the loss is reported";
  ASSERT_EQ(gpsd.start(), "");
  const Received back = receive(ports, *com2, 200);
  EXPECT_EQ(back.errors, 0) << "the loss is reported once";
  EXPECT_GE(back.bytes.size(), 200u);
  EXPECT_NE(back.bytes.find("$GP"), std::string::npos);
}

// The whole station on gpsd: its main loop takes fixes, reports gpsd gone on row 1 and stderr,
// and takes fixes again once gpsd is back, by itself.
TEST_F(GpsdTest, TheStationNoticesGpsdGoneAndTakesFixesAgainWhenItIsBack) {
  HostSerialPorts ports("none", address);
  ports.setReconnectInterval(milliseconds(100));
  TestStation station;
  State& s = station.s;
  std::vector<std::string> logged;
  station.platform.deviceLog = [&](std::string_view text) { logged.emplace_back(text); };
  s.tables.PositList[0] = "N0ZEK     141200 @141200/0000.00N/00000.00W#Default Posit";
  s.settings.gpsPort = ON;
  s.settings.sensorReadPeriod = 1;
  s.channels.sensor = ports.open(COM2_TEXT, 1024);
  // Passes of the main loop, a tenth of a second of station time each, sleeping on the ports
  // between them as the real loop does, until `done`.
  const auto runUntil = [&](const std::function<bool()>& done) {
    const auto bound =
        steady_clock::now() + milliseconds(static_cast<int>(EVENT_BOUND_SECONDS * 1000));
    while (!done() && steady_clock::now() < bound) {
      ports.pullInput();
      station.clock.advance(10);
      mainLoopPass(s);
      waitForInput(ports.waitFds(), 20);
    }
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return s.tables.PositList[0].latitudeDegreesText() == "38"; }))
      << gpsd.output();
  gpsd.stop();
  const auto gone = [&] {
    return std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
      return line.find("has gone away") != std::string::npos;
    });
  };
  ASSERT_TRUE(runUntil(gone)) << "no report of gpsd gone";
  EXPECT_NE(station.row(1).find("I/O-glitch-"), std::string::npos) << station.row(1);
  const double lastFix = s.sensors.lastGpsRead;
  ASSERT_EQ(gpsd.start(), "");
  EXPECT_TRUE(runUntil([&] { return s.sensors.lastGpsRead > lastFix; }))
      << "no fix after gpsd came back";
}

TEST(GpsdAddress, NamesTheDefaultOrTheGivenAddress) {
  EXPECT_EQ(gpsdAddress("gpsd"), "localhost:2947");
  EXPECT_EQ(gpsdAddress("gpsd:127.0.0.2:3000"), "127.0.0.2:3000");
  EXPECT_EQ(gpsdAddress("gpsd:"), "");
  EXPECT_EQ(gpsdAddress("gpsdx"), "");
  EXPECT_EQ(gpsdAddress("/dev/ttyUSB0"), "");
}

TEST(Gpsd, NoGpsdListeningIsReportedAsALostDevice) {
  HostSerialPorts ports("none", "gpsd:127.0.0.1:" + std::to_string(freeLoopbackPort()));
  auto com2 = ports.open(COM2_TEXT, 1024);
  try {
    com2->bytesWaiting();
    FAIL() << "no report";
  } catch (const ZekoError& e) {
    EXPECT_EQ(e.number(), ERR_DEVICE_IO);
    EXPECT_NE(std::string(e.what()).find("no gpsd there"), std::string::npos) << e.what();
  }
  EXPECT_EQ(com2->bytesWaiting(), 0) << "then nothing arrives, without another report";
}

}  // namespace
}  // namespace zeko
