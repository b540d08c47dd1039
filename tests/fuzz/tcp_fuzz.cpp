// Fuzzing the TCP line and its reconnection: a network TNC on loopback sends bytes, takes what
// the station writes and drops the connection, in any order the input gives; the station reads
// exactly the bytes sent on each connection, in order, learns of each drop once (error 57),
// connects again by itself, and what it writes while connected arrives whole.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "host/serial_ports.h"
#include "platform/error.h"

namespace {

constexpr int BUFFER_BYTES = 2048;
constexpr int DROPS_MAX = 3;

void failWith(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// The network TNC: a listener on a free loopback port and the connection it took.
class LoopbackTnc {
 public:
  LoopbackTnc() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      failWith("no loopback listener");
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackTnc() {
    closePeer();
    ::close(listener_);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  bool acceptWithin(int timeoutMs) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return false;
    peer_ = ::accept(listener_, nullptr, nullptr);
    return peer_ >= 0;
  }
  void closePeer() {
    if (peer_ >= 0) ::close(peer_);
    peer_ = -1;
  }
  void send(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t put = ::write(peer_, bytes.data() + at, bytes.size() - at);
      if (put <= 0) failWith("the TNC could not send");
      at += static_cast<std::size_t>(put);
    }
  }
  // What the station sent, until `count` bytes came or a second passed.
  std::string take(std::size_t count) {
    std::string got;
    char chunk[512];
    while (got.size() < count) {
      pollfd ready{peer_, POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) break;
      const ssize_t n = ::read(peer_, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  int listener_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

// Reads from the station's side until `count` bytes came or a second passed.
std::string readFromStation(zeko::SerialChannel& channel, std::size_t count) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    const int waiting = channel.bytesWaiting();
    if (waiting > BUFFER_BYTES) failWith("the receive buffer overran");
    if (waiting > 0)
      got += channel.read(waiting);
    else
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return got;
}

// Polls the station's side until it is connected again; false after a second.
bool reconnected(zeko::SerialChannel& channel, int upsBefore) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < deadline) {
    try {
      channel.bytesWaiting();
    } catch (const zeko::ZekoError& e) {
      if (e.number() != zeko::ERR_DEVICE_IO) failWith("an error other than 57");
    }
    if (channel.upCount() > upsBefore) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// The station connects again only as it uses its port: it is polled while the TNC waits.
bool acceptedAgain(LoopbackTnc& tnc, zeko::SerialChannel& channel) {
  for (int tries = 0; tries < 2000; ++tries) {
    try {
      channel.bytesWaiting();
    } catch (const zeko::ZekoError& e) {
      if (e.number() != zeko::ERR_DEVICE_IO) failWith("an error other than 57");
    }
    if (tnc.acceptWithin(1)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoopbackTnc tnc;
  zeko::HostSerialPorts ports("tcp:" + tnc.address(), "none");
  ports.setReconnectInterval(std::chrono::milliseconds(1));
  auto channel = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", BUFFER_BYTES);
  if (!tnc.acceptWithin(2000) || !reconnected(*channel, 0)) failWith("the station never connected");
  int drops = 0;
  std::size_t at = 0;
  while (at < size) {
    const int op = data[at] % 4;
    const std::size_t n = std::min<std::size_t>(data[at] / 4 + 1, size - at - 1);
    const std::string bytes(reinterpret_cast<const char*>(data) + at + 1, n);
    at += 1 + n;
    if (op == 0 && !bytes.empty()) {
      tnc.send(bytes);
      if (readFromStation(*channel, bytes.size()) != bytes) failWith("bytes sent were not read");
    } else if (op == 1 && !bytes.empty()) {
      channel->write(bytes);
      if (tnc.take(bytes.size()) != bytes) failWith("bytes written did not arrive");
    } else if (op == 2 && drops < DROPS_MAX) {
      ++drops;
      const int ups = channel->upCount();
      tnc.closePeer();
      bool reported = false;
      for (int tries = 0; tries < 1000 && !reported; ++tries) {
        try {
          channel->bytesWaiting();
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        } catch (const zeko::ZekoError& e) {
          if (e.number() != zeko::ERR_DEVICE_IO) failWith("an error other than 57");
          reported = true;
        }
      }
      if (!reported) failWith("a dropped connection was never reported");
      if (!acceptedAgain(tnc, *channel) || !reconnected(*channel, ups))
        failWith("the station never came back");
    } else if (op == 3) {
      // The station looks while nothing comes: nothing is read.
      if (channel->bytesWaiting() != 0) failWith("bytes from nowhere");
    }
  }
  return 0;
}
