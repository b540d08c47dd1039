// A TNC on the network, as the main loop meets it: a connection that drops in the middle of a
// line, and a TNC that restarts and must be set up again. The TNC is a loopback TCP peer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "console/error_trap.h"
#include "core/text.h"
#include "frame/main_loop.h"
#include "host/peer.h"
#include "host/serial_ports.h"
#include "platform/error.h"
#include "road/heard_lines.h"
#include "support/test_station.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_control.h"

namespace zeko {
namespace {

class NetworkTncTest : public ::testing::Test {
 protected:
  NetworkTncTest() : ports("tcp:" + server.address(), "none") {
    ports.setReconnectInterval(std::chrono::milliseconds(50));
    s.settings.tncPresent = ON;
    s.channels.tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", TNC_BUFFER_BYTES);
    // As at start-up.
    initTnc(s, s.settings.viaPath);
    peer = server.accept();
    testing::readFd(peer, initSequence().size());
    station.pump.onPoll = [this] {
      if (station.row(1).find("* Initializing TNC *") != std::string::npos) initShown = true;
    };
  }

  // What initialising sends, from its control-C to its "conv".
  std::string initSequence() {
    TestStation other;
    initTnc(other.s, s.settings.viaPath);
    return other.tnc().sent();
  }
  // Main-loop passes, a millisecond apart, until `done` or three seconds have passed.
  bool runUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < end) {
      mainLoopPass(s);
      station.pump.poll();
      ::usleep(1000);
    }
    return done();
  }
  // The stored record of a station, trailing blanks removed; empty when there is none.
  std::string recordOf(const std::string& call) {
    for (int i = 1; i <= s.tables.positCount; ++i) {
      if (rtrim(s.tables.PositList[i].key()) == call) return s.tables.PositList[i].trimmedText();
    }
    return {};
  }
  // The TNC comes back after it went away: the station connects again by itself.
  int reconnected() {
    EXPECT_TRUE(runUntil([&] { return s.channels.tnc->upCount() == 2; }));
    return server.acceptWithin(1000);
  }

  testing::LoopbackServer server;
  HostSerialPorts ports;
  TestStation station;
  State& s = station.s;
  int peer = -1;
  bool initShown = false;
};

TEST_F(NetworkTncTest, LineCutByALostConnectionIsALineOfItsOwn) {
  testing::writeFd(peer,
                   "K3ZQN>ZEKO,RELAY*:!3858.00N/07629.00W-first report\r"
                   "K3ZQN-1>ZEKO,RELAY*:!3858.00N/07629.00W-cut off by the");
  server.closePeer();
  // The loss is reported, and the cut report is taken at once, as it stands.
  ASSERT_TRUE(runUntil([&] { return station.row(1).find("I/O-glitch-") != std::string::npos; }));
  EXPECT_TRUE(s.intake.tncBuffer.empty());
  EXPECT_NE(recordOf("K3ZQN-1").find("-cut off by the"), std::string::npos) << recordOf("K3ZQN-1");

  const int back = reconnected();
  ASSERT_GE(back, 0);
  testing::writeFd(back, "W3ZQU>ZEKO,RELAY*:!3858.00N/07630.00W-next report\r");
  ASSERT_TRUE(runUntil([&] { return !recordOf("W3ZQU").empty(); }));
  EXPECT_EQ(right(recordOf("K3ZQN-1"), 15), "-cut off by the");
  EXPECT_EQ(right(recordOf("W3ZQU"), 12), "-next report");
  EXPECT_EQ(right(recordOf("K3ZQN"), 13), "-first report");
}

TEST_F(NetworkTncTest, TncThatComesBackIsInitialisedAgain) {
  s.settings.viaPath = "RELAY,WIDE";
  server.closePeer();
  const int back = reconnected();
  ASSERT_GE(back, 0);
  ASSERT_TRUE(runUntil([&] { return s.channels.tncUpCountAtInit == 2; }));
  EXPECT_EQ(testing::readFd(back, initSequence().size()), initSequence());
  EXPECT_NE(initSequence().find("UN ZEKO via RELAY,WIDE\r"), std::string::npos);
  EXPECT_TRUE(initShown);
  // Once: while the line stays up, what else goes out (the station's own reports) is no
  // second initialisation.
  int passes = 0;
  runUntil([&] { return ++passes > 300; });
  std::string more(4096, '\0');
  const ssize_t got = ::recv(back, more.data(), more.size(), MSG_DONTWAIT);
  more.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(more.find("UN ZEKO via"), std::string::npos) << more;
}

// A TNC that starts listening only after the station started, as one switched on late: the
// initialisation at start-up fails, and when the TNC answers at last, the first it hears is the
// whole initialisation, even where the beacon falling due is what finds the line up; the same
// when it restarts.
TEST(LateTncTest, NothingGoesOutBeforeTheInitialisationFinished) {
  testing::LoopbackServer server(true);
  HostSerialPorts ports("tcp:" + server.address(), "none");
  ports.setReconnectInterval(std::chrono::milliseconds(50));
  TestStation station;
  State& s = station.s;
  s.channels.tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", TNC_BUFFER_BYTES);
  s.channels.tncUpCountAtInit = -1;
  s.settings.xmtOn = ON;
  underTrap(s, COMM_FILE_NAME, [&] { initTnc(s, s.settings.viaPath); });
  TestStation other;
  initTnc(other.s, s.settings.viaPath);
  const std::string init = other.tnc().sent();
  server.listen();

  // Main-loop passes a millisecond apart for `ms` milliseconds; what `peer` got meanwhile.
  const auto run = [&](int ms, int peer) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      mainLoopPass(s);
      station.pump.poll();
      ::usleep(1000);
      char buffer[4096];
      const ssize_t n = peer < 0 ? 0 : ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  };
  for (int connection = 1; connection <= 2; ++connection) {
    // The next attempt is due, and made: the line comes up while no pass runs; then the
    // transmit cycle of a whole second, with the beacon due, is the first to write.
    ::usleep(100 * 1000);
    s.channels.tnc->bytesWaiting();
    ::usleep(100 * 1000);
    s.transmit.bcnNextDue = s.timer() - 1;
    underTrap(s, COMM_FILE_NAME, [&] { runTransmitCycle(s); });
    const int peer = server.acceptWithin(2000);
    ASSERT_GE(peer, 0) << "connection " << connection;
    const std::string got = run(2500, peer);
    EXPECT_EQ(got.substr(0, init.size()), init) << "connection " << connection << ":\n" << got;
    EXPECT_NE(got.find("MYCALL N0ZEK", init.size()), std::string::npos)
        << "connection " << connection << ": no beacon after the initialisation:\n"
        << got;
    server.closePeer();
    // The loss is seen; nothing else touches the line.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool lost = false;
    while (!lost && std::chrono::steady_clock::now() < end) {
      try {
        s.channels.tnc->bytesWaiting();
      } catch (const ZekoError&) {
        lost = true;
      }
    }
    ASSERT_TRUE(lost);
  }
}

}  // namespace
}  // namespace zeko
