// Helpers of the host channel tests: the far end of a line (a pseudo-terminal master, a
// loopback TCP server) and reading a channel until enough has arrived.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "host/host_channel.h"

namespace zeko::testing {

// Everything the channel delivers until `count` bytes have come or two seconds have passed,
// checking that the receive buffer never holds more than `capacity`.
inline std::string readChannel(HostChannel& channel, std::size_t count, int capacity = 1 << 30) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    int waiting = channel.bytesWaiting();
    if (waiting > capacity) return "receive buffer over capacity: " + std::to_string(waiting);
    if (waiting == 0) {
      waitForInput({channel.waitFd()}, 20);
    } else {
      got += channel.read(100);
    }
  }
  return got;
}

// What arrives on a plain descriptor until `count` bytes have come or two seconds have passed.
inline std::string readFd(int fd, std::size_t count) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd in{fd, POLLIN, 0};
    if (::poll(&in, 1, 20) <= 0) continue;
    char chunk[512];
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

inline void writeFd(int fd, const std::string& text) {
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// A socket listening on a free loopback port, with `backlog` as listen(2) takes it (-1: bound
// but not listening yet, refusing every connection); the address goes to `address`.
inline int listenOnLoopback(int backlog, sockaddr_in& address) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  if (backlog >= 0) ::listen(listener, backlog);
  socklen_t size = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  return listener;
}

// A TCP server on a free loopback port that takes one connection. A late one is not there
// until listen(): until then the port is held but refuses every connection, as a TNC not yet
// switched on does.
class LoopbackServer {
 public:
  explicit LoopbackServer(bool late = false) {
    sockaddr_in address;
    listener_ = listenOnLoopback(late ? -1 : 1, address);
    port_ = ntohs(address.sin_port);
  }
  void listen() { ::listen(listener_, 1); }
  ~LoopbackServer() {
    closePeer();
    ::close(listener_);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // The connected peer, once the channel has connected.
  int accept() { return peer_ = ::accept(listener_, nullptr, nullptr); }
  // The same, giving up (-1) when no connection comes within the time.
  int acceptWithin(int timeoutMs) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return -1;
    return accept();
  }
  void closePeer() {
    if (peer_ >= 0) ::close(peer_);
    peer_ = -1;
  }

 private:
  int listener_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

// A TCP server on a free loopback port that answers no connection until told to: the queue of
// connections waiting for it is full (it made one itself), so the host drops every further
// connection request unanswered, as a TNC that has hung does.
class SilentServer {
 public:
  SilentServer() {
    sockaddr_in address;
    listener_ = listenOnLoopback(0, address);
    port_ = ntohs(address.sin_port);
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  ~SilentServer() {
    for (int fd : {filler_, taken_, peer_, listener_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // From now on the next connection is answered: the one in the queue is taken off it.
  void answer() { taken_ = ::accept(listener_, nullptr, nullptr); }
  // The connection that came after answer(), or -1 when none came within the time.
  int acceptWithin(int timeoutMs) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return -1;
    return peer_ = ::accept(listener_, nullptr, nullptr);
  }

 private:
  int listener_ = -1;
  int filler_ = -1;
  int taken_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

// A pseudo-terminal whose master plays the device, as a TNC on a serial cable would.
class PtyDevice {
 public:
  PtyDevice() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master_);
    ::unlockpt(master_);
    slave_ = ::ptsname(master_);
  }
  ~PtyDevice() { unplug(); }
  int master() const { return master_; }
  const std::string& path() const { return slave_; }
  void unplug() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string slave_;
};

}  // namespace zeko::testing
