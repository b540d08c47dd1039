// The host serial back ends: bytes both ways on a pseudo-terminal, a TCP connection and a
// serial device (played by a pseudo-terminal), the receive buffer's size, and devices that go
// away under the station — error 57, never a crash or a SIGPIPE.
#include <gtest/gtest.h>
#include <termios.h>

#include <regex>

#include "host/pty_channel.h"
#include "host/serial_device.h"
#include "host/tcp_channel.h"
#include "peer.h"
#include "platform/error.h"

namespace zeko {
namespace {

using testing::LoopbackServer;
using testing::PtyDevice;
using testing::readChannel;
using testing::readFd;
using testing::writeFd;

// Calls `operation` until it raises, at most two seconds; the error number it raised, or 0.
template <typename Operation>
int errorWithin(Operation operation) {
  // An operation that succeeds is called again after five milliseconds, because a peer's departure
  // may take a moment to show. Operations passed here must therefore bear repeating. An exception
  // of another type is not caught and fails the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    try {
      operation();
    } catch (const ZekoError& error) {
      return error.number();
    }
    ::usleep(5000);
  }
  // Zero stands for no error in time, so a comparison with ERR_DEVICE_IO then fails.
  return 0;
}

// O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process. The
// caller checks for -1 and closes the descriptor.
int openPeer(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_NOCTTY);
}

TEST(PtyChannel, PeerTalksBothWaysAndMayLeaveAndComeBack) {
  ::testing::internal::CaptureStderr();
  // The channel announces its terminal on stderr as it is constructed, so the capture has to begin
  // before this line.
  PtyChannel pty("COM1:", 2048);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "COM1: is " + pty.slaveName() + "\n");
  EXPECT_TRUE(std::regex_match(pty.slaveName(), std::regex("/dev/pts/[0-9]+")));

  // Before anyone attaches the line is quiet, not dead.
  EXPECT_EQ(pty.bytesWaiting(), 0);
  EXPECT_NO_THROW(pty.write("cmd:"));

  int peer = openPeer(pty.slaveName());
  ASSERT_GE(peer, 0);
  // The prompt was written before the peer opened the terminal, and it is still there to be read.
  EXPECT_EQ(readFd(peer, 4), "cmd:");
  writeFd(peer, "N0CALL>ZEKO:hello\r");
  EXPECT_EQ(readChannel(pty, 18), "N0CALL>ZEKO:hello\r");
  pty.write("MYCALL N0CALL\r");
  EXPECT_EQ(readFd(peer, 14), "MYCALL N0CALL\r");

  ::close(peer);
  // With the peer gone the channel must report an empty line, not error 57: unlike a closed TCP
  // connection, a pseudo-terminal can be opened again by a new peer.
  EXPECT_EQ(pty.bytesWaiting(), 0);
  EXPECT_NO_THROW(pty.write("while nobody listens\r"));

  peer = openPeer(pty.slaveName());
  ASSERT_GE(peer, 0);
  writeFd(peer, "again\r");
  EXPECT_EQ(readChannel(pty, 6), "again\r");
  pty.write("back\r");
  // The 21 bytes are the line written while nobody was attached, the 5 are "back" with its return.
  // Just the ending is compared, so the test does not depend on what became of the earlier line.
  std::string heard = readFd(peer, 21 + 5);
  EXPECT_TRUE(heard.ends_with("back\r")) << heard;
  ::close(peer);
}

TEST(PtyChannel, UnattendedLineNeverHoldsUpTheStation) {
  ::testing::internal::CaptureStderr();
  PtyChannel pty("COM2:", 1024);
  ::testing::internal::GetCapturedStderr();
  const std::string line(1000, 'x');
  auto start = std::chrono::steady_clock::now();
  // This is 300,000 bytes with no reader, far more than a terminal queues. The whole loop must end
  // within a single stall limit, so the writes cannot each wait for room.
  for (int i = 0; i < 300; ++i) ASSERT_NO_THROW(pty.write(line));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(WRITE_STALL_MS));

  // A peer that attaches later still gets through, and what it is sent arrives.
  int peer = openPeer(pty.slaveName());
  ::tcflush(peer, TCIFLUSH);
  writeFd(peer, "hi\r");
  EXPECT_EQ(readChannel(pty, 3), "hi\r");
  pty.write("ok\r");
  // The flush above threw away the x bytes still queued for the peer; otherwise these three bytes
  // would be some of them.
  EXPECT_EQ(readFd(peer, 3), "ok\r");
  ::close(peer);
}

TEST(TcpChannel, ConnectsAndTalksBothWays) {
  LoopbackServer server;
  auto channel = openTcpChannel("COM1:", server.address(), 2048);
  // One thread can play both sides because the kernel completes the connection while it waits in
  // the listener's queue, before it is accepted.
  int peer = server.accept();
  ASSERT_GE(peer, 0);
  const std::string heard = "KB1XYZ>ZEKO:!4903.50N/07201.75W-\r";
  writeFd(peer, heard);
  EXPECT_EQ(readChannel(*channel, heard.size()), heard);
  channel->write("K\r");
  EXPECT_EQ(readFd(peer, 2), "K\r");
}

TEST(TcpChannel, PeerThatClosesIsDeviceErrorAfterItsLastBytes) {
  LoopbackServer server;
  auto channel = openTcpChannel("COM1:", server.address(), 2048);
  writeFd(server.accept(), "last words\r");
  server.closePeer();
  // What came before the close must still be delivered; the error may follow only once these 11
  // bytes are read.
  EXPECT_EQ(readChannel(*channel, 11), "last words\r");
  EXPECT_EQ(errorWithin([&] { channel->bytesWaiting(); }), ERR_DEVICE_IO);
  // A closed socket stays readable for poll, so handing out its descriptor would wake a waiting
  // front end again and again.
  EXPECT_EQ(channel->waitFd(), -1);
  EXPECT_EQ(errorWithin([&] { channel->read(10); }), ERR_DEVICE_IO);
  // Writing to the closed connection fails with 57 too; a SIGPIPE would end the test here.
  EXPECT_EQ(errorWithin([&] { channel->write("anyone?\r"); }), ERR_DEVICE_IO);
}

TEST(TcpChannel, UnreachableOrMalformedAddressIsDeviceErrorNamingIt) {
  std::string refused;
  {
    // The server lives just for this block. Its address is kept and used after it is gone, so that
    // the connection is refused.
    LoopbackServer closed;
    refused = closed.address();
  }
  // Besides the refused address, one lacks a port and one lacks a host. The error must name the
  // serial port and the address as given.
  for (const std::string& address : {refused, std::string("127.0.0.1"), std::string(":9")}) {
    try {
      openTcpChannel("COM1:", address, 2048, 1000);
      ADD_FAILURE() << address << " opened";
    } catch (const ZekoError& error) {
      EXPECT_EQ(error.number(), ERR_DEVICE_IO);
      EXPECT_NE(std::string(error.what()).find("COM1: tcp:" + address), std::string::npos)
          << error.what();
    }
  }
}

TEST(FdChannel, ReceiveBufferHoldsAtMostItsSizeAndLosesNothing) {
  LoopbackServer server;
  auto channel = openTcpChannel("COM2:", server.address(), 1024);
  std::string sent;
  // The numbered lines make a lost, repeated or swapped piece visible. They come to at least 5000
  // bytes, nearly five times the channel's buffer.
  for (int i = 0; sent.size() < 5000; ++i) sent += "line " + std::to_string(i) + "\r";
  writeFd(server.accept(), sent);
  ::usleep(50000);
  EXPECT_EQ(channel->bytesWaiting(), 1024);
  // A full buffer gives the front end nothing to wait on, so it cannot spin on it.
  EXPECT_EQ(channel->waitFd(), -1);
  // As reading makes room, the bytes still held back in the socket must follow in order.
  EXPECT_EQ(readChannel(*channel, sent.size(), 1024), sent);
}

TEST(SerialDevice, OpensRawEightNOneAtTheSpeedAndTalksBothWays) {
  PtyDevice tnc;
  auto channel = openSerialDevice("COM1:", tnc.path(), 4800, 2048);
  // Terminal settings belong to the device and not to a descriptor, so a second opening shows what
  // the channel has set.
  int look = ::open(tnc.path().c_str(), O_RDWR | O_NOCTTY);
  termios mode{};
  ASSERT_EQ(::tcgetattr(look, &mode), 0);
  ::close(look);
  EXPECT_EQ(::cfgetospeed(&mode), B4800);
  EXPECT_EQ(::cfgetispeed(&mode), B4800);
  // The mask also names bits that must be off: parity, a second stop bit and hardware flow
  // control. CLOCAL makes the line ignore the modem signals.
  EXPECT_EQ(mode.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL | CREAD),
            tcflag_t{CS8 | CLOCAL | CREAD});
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  // With ICRNL the return that ends a TNC line would turn into a line feed, and with IXON the
  // ctrl-S and ctrl-Q bytes would be taken as flow control.
  EXPECT_EQ(mode.c_iflag & (ICRNL | IXON | IXOFF), 0u);
  EXPECT_EQ(mode.c_oflag & OPOST, 0u);

  // The last byte is ctrl-C, which would raise a signal instead of arriving if ISIG were on.
  writeFd(tnc.master(), "cmd:\r\x03");
  EXPECT_EQ(readChannel(*channel, 6), "cmd:\r\x03");
  channel->write("ECHO OFF\r");
  EXPECT_EQ(readFd(tnc.master(), 9), "ECHO OFF\r");
}

TEST(SerialDevice, UnpluggedWhileReadingIsDeviceError) {
  PtyDevice adapter;
  auto channel = openSerialDevice("COM2:", adapter.path(), 9600, 1024);
  writeFd(adapter.master(), "$GPGGA,1\r");
  EXPECT_EQ(readChannel(*channel, 9), "$GPGGA,1\r");
  adapter.unplug();
  // Either the count or the read may be the first to notice the loss; both have to raise the same
  // error.
  EXPECT_EQ(errorWithin([&] { channel->read(channel->bytesWaiting()); }), ERR_DEVICE_IO);
  EXPECT_EQ(channel->waitFd(), -1);
  EXPECT_EQ(errorWithin([&] { channel->write("x"); }), ERR_DEVICE_IO);
}

TEST(SerialDevice, MissingDeviceOrOtherFileIsDeviceErrorNamingIt) {
  // The first path does not exist. The second opens without trouble but is no terminal, so a
  // successful open must not be enough.
  for (const char* path : {"/dev/ttyZEKO-none", "/dev/null"}) {
    try {
      openSerialDevice("COM1:", path, 9600, 2048);
      ADD_FAILURE() << path << " opened";
    } catch (const ZekoError& error) {
      EXPECT_EQ(error.number(), ERR_DEVICE_IO);
      EXPECT_NE(std::string(error.what()).find(std::string("COM1: ") + path), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace zeko
