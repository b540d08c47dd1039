// COM1: and COM2: on the host: the device text, the back end each command-line choice gives, the
// in-memory lines of tests and scripted runs, and the descriptors the front end sleeps on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <stdexcept>

#include "devices/memory_channel.h"
#include "host/serial_ports.h"
#include "peer.h"
#include "platform/error.h"

namespace zeko {
namespace {

constexpr const char* TNC_PORT = "COM1:9600,N,8,1,CS0,DS0,CD0";

int errorOf(HostSerialPorts& ports, std::string_view deviceText) {
  try {
    ports.open(deviceText, 2048);
  } catch (const ZekoError& error) {
    return error.number();
  }
  return 0;
}

TEST(DeviceText, PortAndSpeed) {
  struct Case {
    const char* text;
    const char* port;
    int speed;
  };
  const Case cases[] = {
      {"COM1:9600,N,8,1,CS0,DS0,CD0", "COM1:", 9600},
      {"COM2:600,n,8,1,cs0,ds0,cd0", "COM2:", 600},
      {"com2:4800,N,8,1,CS0,DS0,CD0", "COM2:", 4800},
      {"COM1:115200", "COM1:", 115200},
      {"COM1: 2400 ,N,8,1", "COM1:", 2400},
      {"COM1:96OO,N,8,1,CS0,DS0,CD0", "COM1:", -1},
      {"COM1:,N,8,1", "COM1:", -1},
      {"COM1:-300,N,8,1", "COM1:", -1},
      {"NONE9600,N,8,1,CS0,DS0,CD0", "NONE9600,N,8,1,CS0,DS0,CD0", -1},
  };
  for (const Case& c : cases) {
    DeviceText device = parseDeviceText(c.text);
    EXPECT_EQ(device.port, c.port) << c.text;
    EXPECT_EQ(device.speed, c.speed) << c.text;
  }
}

TEST(MemoryChannel, BufferOfItsSizeHoldsBackTheRestAndRecordsWrites) {
  MemoryChannel line(2048);
  std::string fed;
  for (int i = 0; fed.size() < 5000; ++i) fed += "N" + std::to_string(i) + ">ZEKO:x\r";
  line.feed(fed);
  EXPECT_EQ(line.bytesWaiting(), 2048);
  std::string got = line.read(3000);
  EXPECT_EQ(got.size(), 2048u);
  while (line.bytesWaiting() > 0) {
    EXPECT_LE(line.bytesWaiting(), 2048);
    got += line.read(7);
  }
  EXPECT_EQ(got, fed);
  EXPECT_EQ(line.unread(), 0u);
  EXPECT_EQ(line.read(10), "");

  line.write("MYCALL N0CALL\r");
  line.write("K\r");
  EXPECT_EQ(line.sent(), "MYCALL N0CALL\rK\r");

  line.setCapacity(0);
  line.feed("abc");
  EXPECT_EQ(line.bytesWaiting(), 0);
  line.setCapacity(1024);
  EXPECT_EQ(line.read(10), "abc");
}

TEST(HostSerialPorts, MemoryLinesAreFedAndRecordedAcrossOpens) {
  HostSerialPorts ports("mem", "mem");
  ports.memoryChannel(1).feed("fed before the port was opened\r");
  auto tnc = ports.open(TNC_PORT, 2048);
  EXPECT_EQ(ports.memoryChannel(1).capacity(), 2048);
  EXPECT_EQ(tnc->read(100), "fed before the port was opened\r");
  tnc->write("ECHO OFF\r");
  auto sensor = ports.open("com2:600,n,8,1,cs0,ds0,cd0", 1024);
  sensor->write("sensor\r");

  // Opened again, the port is the same line with the new buffer size.
  auto again = ports.open(TNC_PORT, 512);
  again->write("K\r");
  EXPECT_EQ(ports.memoryChannel(1).sent(), "ECHO OFF\rK\r");
  EXPECT_EQ(ports.memoryChannel(1).capacity(), 512);
  EXPECT_EQ(ports.memoryChannel(2).sent(), "sensor\r");
  EXPECT_TRUE(ports.waitFds().empty());
}

TEST(HostSerialPorts, UnknownPortOrSpeedIsBadNameAndMissingDeviceIsDeviceError) {
  HostSerialPorts ports("none", "/dev/ttyZEKO-none");
  EXPECT_EQ(errorOf(ports, "COM3:9600,N,8,1,CS0,DS0,CD0"), ERR_BAD_FILE_NAME);
  EXPECT_EQ(errorOf(ports, "NONE9600,N,8,1,CS0,DS0,CD0"), ERR_BAD_FILE_NAME);
  EXPECT_EQ(errorOf(ports, "COM2:96OO,N,8,1,CS0,DS0,CD0"), ERR_BAD_FILE_NAME);
  EXPECT_EQ(errorOf(ports, "COM2:9601,N,8,1,CS0,DS0,CD0"), ERR_BAD_FILE_NAME);
  // Nothing attached is no error: the port simply has no channel.
  EXPECT_EQ(errorOf(ports, TNC_PORT), 0);
  EXPECT_EQ(ports.open(TNC_PORT, 2048), nullptr);
  // A device that is not there yet opens, reports itself missing once at its first use and
  // then simply has nothing to say until it appears.
  auto missing = ports.open("COM2:4800,N,8,1,CS0,DS0,CD0", 1024);
  EXPECT_THROW(missing->bytesWaiting(), ZekoError);
  EXPECT_EQ(missing->bytesWaiting(), 0);
  EXPECT_THROW(missing->write("x"), ZekoError);
  // No built-in TNC was given to these ports.
  HostSerialPorts simulated("sim", "none");
  EXPECT_EQ(errorOf(simulated, TNC_PORT), ERR_DEVICE_IO);
}

// What a failing line reports says once what failed, on which device as the command line named
// it (a KISS TNC's line as kiss-tcp:, not as the tcp: under it), and what the station does.
TEST(HostSerialPorts, AFailureSaysWhatFailedWhereAndWhatTheStationDoes) {
  testing::LoopbackServer refusing(true);
  const std::string kiss = "kiss-tcp:" + refusing.address();
  const std::string goesOn = "; the station goes on without it, trying again every 5 s";
  HostSerialPorts ports(kiss, "/dev/ttyZEKO-none");
  std::unique_ptr<SerialChannel> link;
  ports.setKissTnc([&link](std::unique_ptr<SerialChannel> line, int) {
    link = std::move(line);
    return std::shared_ptr<TaprTnc>();
  });
  ports.open(TNC_PORT, 2048);
  auto sensor = ports.open("COM2:4800,N,8,1,CS0,DS0,CD0", 1024);
  const auto reported = [](SerialChannel& line) {
    for (int i = 0; i < 2000; ++i) {
      try {
        line.write("x");
      } catch (const ZekoError& e) {
        return std::string(e.what());
      }
      ::usleep(1000);
    }
    return std::string();
  };
  ASSERT_TRUE(link);
  EXPECT_EQ(reported(*link), "COM1: " + kiss + ": cannot connect: Connection refused" + goesOn);
  EXPECT_EQ(reported(*sensor),
            "COM2: /dev/ttyZEKO-none: cannot open: No such file or directory" + goesOn);
}

TEST(HostSerialPorts, ALineThatGoesAwayIsReportedOnceAndPickedUpAgain) {
  auto server = std::make_unique<testing::LoopbackServer>();
  HostSerialPorts ports("tcp:" + server->address(), "none");
  ports.setReconnectInterval(std::chrono::milliseconds(50));
  auto tnc = ports.open(TNC_PORT, 2048);
  const int peer = server->accept();
  testing::writeFd(peer, "K9ABC>ID:hello\r");
  std::string got;
  for (int i = 0; i < 200 && got.size() < 15; ++i) {
    if (tnc->bytesWaiting() > 0) got += tnc->read(100);
    ::usleep(5000);
  }
  EXPECT_EQ(got, "K9ABC>ID:hello\r");
  // The TNC goes away: reported once (as soon as the station sees the line close), then quiet.
  server->closePeer();
  const auto reported = [&] {
    try {
      tnc->bytesWaiting();
    } catch (const ZekoError& e) {
      EXPECT_EQ(e.number(), ERR_DEVICE_IO);
      return true;
    }
    return false;
  };
  bool seen = false;
  for (int i = 0; i < 2000 && !seen; ++i) {
    seen = reported();
    if (!seen) ::usleep(1000);
  }
  EXPECT_TRUE(seen);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(reported());
  // It comes back and the station picks it up by itself at the next use after the interval.
  ::usleep(100000);
  EXPECT_NO_THROW(tnc->write("?ZEKO?\r"));
  const int back = server->acceptWithin(2000);
  ASSERT_GE(back, 0);
  EXPECT_EQ(testing::readFd(back, 7), "?ZEKO?\r");
}

// A network TNC that never answers: no call waits for it, the failed connection is reported
// once when its time runs out, and the next attempt comes a retry interval after that one
// ended, not as soon as it failed.
TEST(HostSerialPorts, APeerThatNeverAnswersHoldsNothingUp) {
  using namespace std::chrono;
  using Clock = steady_clock;
  testing::SilentServer silent;
  HostSerialPorts ports("tcp:" + silent.address(), "none");
  ports.setConnectTimeout(milliseconds(300));
  ports.setReconnectInterval(milliseconds(700));
  const auto opened = Clock::now();
  auto tnc = ports.open(TNC_PORT, 2048);
  // A call that waited for the connection would take its whole 300 ms; the bounds leave room
  // for a loaded machine.
  EXPECT_LT(Clock::now() - opened, milliseconds(200));
  EXPECT_EQ(tnc->upCount(), 0);
  try {
    tnc->write("conv\r");
    ADD_FAILURE() << "written to a line that is not up";
  } catch (const ZekoError& e) {
    EXPECT_EQ(e.number(), ERR_DEVICE_IO);
  }

  Clock::duration longestCall{};
  Clock::time_point failed{};
  int reports = 0;
  while (Clock::now() - opened < milliseconds(1200)) {
    const auto before = Clock::now();
    try {
      EXPECT_EQ(tnc->bytesWaiting(), 0);
    } catch (const ZekoError& e) {
      EXPECT_EQ(e.number(), ERR_DEVICE_IO);
      EXPECT_NE(std::string(e.what()).find("cannot connect"), std::string::npos) << e.what();
      if (++reports == 1) failed = Clock::now();
    }
    longestCall = std::max(longestCall, Clock::now() - before);
    ::usleep(2000);
  }
  EXPECT_LT(longestCall, milliseconds(200));
  EXPECT_EQ(reports, 1);
  EXPECT_GE(failed - opened, milliseconds(250));
  EXPECT_EQ(tnc->upCount(), 0);

  // Attempts start at 0, 1000 and 2000 ms (each 700 ms after the last failed at its 300 ms
  // time-out). The peer answers from 1200 ms, while the second attempt waits for its first
  // request, which was dropped: the line is up with the third attempt.
  silent.answer();
  while (tnc->upCount() == 0 && Clock::now() - opened < milliseconds(4000)) ::usleep(2000);
  EXPECT_EQ(tnc->upCount(), 1);
  EXPECT_GE(Clock::now() - opened, milliseconds(1900));
  EXPECT_LT(Clock::now() - opened, milliseconds(3000));
  const int peer = silent.acceptWithin(1000);
  ASSERT_GE(peer, 0);
  EXPECT_NO_THROW(tnc->write("conv\r"));
  EXPECT_EQ(testing::readFd(peer, 5), "conv\r");
}

TEST(HostSerialPorts, BackEndOfNoKnownFormIsRefused) {
  for (const char* backEnd : {"ttyS0", "tcp:", "", "PTY", "memory"}) {
    EXPECT_THROW(HostSerialPorts(backEnd, "none"), std::invalid_argument) << backEnd;
  }
}

TEST(HostSerialPorts, SimulatorIsMadeWithTheBufferSize) {
  HostSerialPorts ports("sim", "none");
  int asked = 0;
  ports.setSimulator([&](int bufferBytes) {
    asked = bufferBytes;
    auto line = std::make_unique<MemoryChannel>(bufferBytes);
    line->feed("cmd:");
    return line;
  });
  auto tnc = ports.open(TNC_PORT, 2048);
  EXPECT_EQ(asked, 2048);
  EXPECT_EQ(tnc->read(10), "cmd:");
}

// A line served inside the program makes its bytes by the clock, with no descriptor to wake a
// sleep: once one is opened the front end must not sleep past the hundredth. A pseudo-terminal
// wakes it, and a port that failed to open serves nothing.
TEST(HostSerialPorts, InputWakesTheSleepUntilALineServedInsideIsOpened) {
  HostSerialPorts sim("pty", "sim");
  sim.setSimulator([](int bufferBytes) { return std::make_unique<MemoryChannel>(bufferBytes); });
  EXPECT_TRUE(sim.inputWakes());
  ::testing::internal::CaptureStderr();
  auto tnc = sim.open(TNC_PORT, 2048);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(sim.inputWakes()) << "a pseudo-terminal";
  auto simulated = sim.open("COM2:9600", 2048);
  EXPECT_FALSE(sim.inputWakes()) << "the built-in TNC";

  HostSerialPorts memory("mem", "none");
  EXPECT_TRUE(memory.inputWakes());
  auto line = memory.open(TNC_PORT, 2048);
  EXPECT_FALSE(memory.inputWakes()) << "a memory line";

  HostSerialPorts missing("sim", "none");
  EXPECT_THROW(missing.open(TNC_PORT, 2048), ZekoError);
  EXPECT_TRUE(missing.inputWakes()) << "no built-in TNC was made";
}

TEST(HostSerialPorts, PtyStaysTheSameLineAndIsWaitedOnWhileOpen) {
  HostSerialPorts ports("pty", "mem");
  ::testing::internal::CaptureStderr();
  auto tnc = ports.open(TNC_PORT, 2048);
  std::smatch announced;
  std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(std::regex_match(said, announced, std::regex("COM1: is (/dev/pts/[0-9]+)\n")))
      << said;
  EXPECT_EQ(ports.waitFds().size(), 1u);

  int peer = ::open(announced[1].str().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(peer, 0);
  ::testing::internal::CaptureStderr();
  tnc = ports.open(TNC_PORT, 2048);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ports.waitFds().size(), 1u);
  testing::writeFd(peer, "cmd:");
  std::string got;
  for (int i = 0; i < 200 && got.size() < 4; ++i) {
    ports.pullInput();
    waitForInput(ports.waitFds(), 10);
    got += tnc->read(10);
  }
  EXPECT_EQ(got, "cmd:");
  tnc->write("K\r");
  EXPECT_EQ(testing::readFd(peer, 2), "K\r");
  ::close(peer);
}

TEST(HostSerialPorts, ClosedChannelIsNoLongerWaitedOn) {
  testing::LoopbackServer server;
  HostSerialPorts ports("tcp:" + server.address(), "mem");
  auto tnc = ports.open(TNC_PORT, 2048);
  server.accept();
  EXPECT_EQ(ports.waitFds().size(), 1u);
  tnc.reset();
  EXPECT_TRUE(ports.waitFds().empty());
}

}  // namespace
}  // namespace zeko
