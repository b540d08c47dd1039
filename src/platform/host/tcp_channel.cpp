// The TCP back end: a non-blocking connect bounded in time, no Nagle delay (the TNC sees each
// line as it is written), and a peer that closes or resets counted as the device gone, with no
// SIGPIPE.
#include "platform/host/tcp_channel.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"

namespace zeko {
namespace {

// Turns a HOST:PORT text into a connected stream socket wrapped as an FdChannel. openTcpChannel
// splits the text, looks the host up and tries the addresses found in turn until one connects,
// leaving finishConnect to wait for attempts still under way. TcpChannel supplies the reads and
// writes on the resulting socket. A failure on the way is raised as a ZekoError whose text starts
// with the port and address.
class TcpChannel : public FdChannel {
 public:
  using FdChannel::FdChannel;

 protected:
  ssize_t readSome(char* into, std::size_t n) override { return ::recv(fd(), into, n, 0); }
  ssize_t writeSome(const char* from, std::size_t n) override {
    return ::send(fd(), from, n, MSG_NOSIGNAL);
  }
};

// Waits for a non-blocking connect to finish; 0 or the error it ended with.
int finishConnect(int fd, int timeoutMs) {
  pollfd done{fd, POLLOUT, 0};
  int ready;
  do {
    ready = ::poll(&done, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ETIMEDOUT;
  if (ready < 0) return errno;
  // Becoming writable only means the attempt has ended; SO_ERROR tells how, with 0 for a
  // connection made.
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

}  // namespace

std::unique_ptr<FdChannel> openTcpChannel(std::string_view port, std::string_view address,
                                          int bufferBytes, int timeoutMs) {
  std::string name = std::string(port) + " tcp:" + std::string(address);
  // The last colon splits, because an IPv6 host has colons of its own: "[::1]:8001" gives "[::1]"
  // and "8001".
  std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) {
    throw ZekoError(ERR_DEVICE_IO, name + ": not HOST:PORT");
  }
  std::string host(address.substr(0, colon));
  std::string service(address.substr(colon + 1));
  // getaddrinfo takes an IPv6 address without its brackets, so "[::1]" becomes "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int lookup = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (lookup != 0) {
    throw ZekoError(ERR_DEVICE_IO, name + ": " + ::gai_strerror(lookup));
  }
  int error = ECONNREFUSED;
  for (addrinfo* each = found; each != nullptr; each = each->ai_next) {
    int fd = ::socket(each->ai_family, each->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                      each->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    error = ::connect(fd, each->ai_addr, each->ai_addrlen) == 0 ? 0 : errno;
    // EINPROGRESS is no failure here: a non-blocking connect reports it while the handshake is
    // still running.
    if (error == EINPROGRESS) error = finishConnect(fd, timeoutMs);
    if (error == 0) {
      ::freeaddrinfo(found);
      int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      return std::make_unique<TcpChannel>(fd, std::move(name), bufferBytes);
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  // With several addresses tried, the error named is that of the last one.
  throw ZekoError(ERR_DEVICE_IO, name + ": cannot connect: " + std::strerror(error));
}

}  // namespace zeko
