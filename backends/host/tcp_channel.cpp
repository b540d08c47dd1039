// The TCP back end: a connection made in the background and bounded in time, no Nagle delay
// (the TNC sees each line as it is written), and a peer that closes or resets counted as the
// device gone, with no SIGPIPE.
#include "host/tcp_channel.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/error.h"

namespace zeko {
namespace {

struct Address {
  int family;
  int type;
  int protocol;
  sockaddr_storage socket;
  socklen_t size;
};

class TcpChannel : public FdChannel {
 public:
  TcpChannel(std::vector<Address> addresses, std::string name, int bufferBytes, int timeoutMs)
      : FdChannel(-1, std::move(name), bufferBytes),
        addresses_(std::move(addresses)),
        timeout_(timeoutMs) {}

  int bytesWaiting() override { return connected() ? FdChannel::bytesWaiting() : 0; }
  std::string read(int n) override { return connected() ? FdChannel::read(n) : std::string(); }
  void write(std::string_view text) override {
    if (!connected()) throw ZekoError(ERR_DEVICE_IO, name() + ": not connected yet");
    FdChannel::write(text);
  }
  int upCount() override { return connected() ? 1 : 0; }
  void pull() override {
    if (up_) FdChannel::pull();
  }
  int waitFd() const override { return up_ ? FdChannel::waitFd() : -1; }

  // Whether the connection is up, moving on to the next address when one fails. Raises
  // ZekoError 57 once no address is left.
  bool connected();

 protected:
  ssize_t readSome(char* into, std::size_t n) override { return ::recv(fd(), into, n, 0); }
  ssize_t writeSome(const char* from, std::size_t n) override {
    return ::send(fd(), from, n, MSG_NOSIGNAL);
  }

 private:
  using Clock = std::chrono::steady_clock;

  // Starts connecting to the next address; false when none is left.
  bool startNext();
  // The connect under way ended with `error`: on to the next address.
  void attemptFailed(int error);

  std::vector<Address> addresses_;
  std::size_t next_ = 0;
  std::chrono::milliseconds timeout_;
  Clock::time_point deadline_;
  bool up_ = false;
  int error_ = ECONNREFUSED;
};

bool TcpChannel::startNext() {
  while (next_ < addresses_.size()) {
    const Address& a = addresses_[next_++];
    const int fd = ::socket(a.family, a.type | SOCK_NONBLOCK | SOCK_CLOEXEC, a.protocol);
    if (fd < 0) {
      error_ = errno;
      continue;
    }
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&a.socket), a.size);
    if (result == 0 || errno == EINPROGRESS) {
      replaceFd(fd);
      deadline_ = Clock::now() + timeout_;
      return true;
    }
    error_ = errno;
    ::close(fd);
  }
  return false;
}

void TcpChannel::attemptFailed(int error) {
  error_ = error;
  replaceFd(-1);
}

bool TcpChannel::connected() {
  while (!up_) {
    if (fd() < 0 && !startNext()) {
      throw ZekoError(ERR_DEVICE_IO, name() + ": cannot connect: " + std::strerror(error_));
    }
    pollfd done{fd(), POLLOUT, 0};
    const int ready = ::poll(&done, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      attemptFailed(errno);
      continue;
    }
    if (ready == 0) {
      if (Clock::now() < deadline_) return false;
      attemptFailed(ETIMEDOUT);
      continue;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error != 0) {
      attemptFailed(error);
      continue;
    }
    int on = 1;
    ::setsockopt(fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    up_ = true;
  }
  return true;
}

}  // namespace

std::unique_ptr<FdChannel> openTcpChannel(std::string_view port, std::string_view address,
                                          int bufferBytes, int timeoutMs) {
  std::string name = std::string(port) + " tcp:" + std::string(address);
  std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) {
    throw ZekoError(ERR_DEVICE_IO, name + ": not HOST:PORT");
  }
  std::string host(address.substr(0, colon));
  std::string service(address.substr(colon + 1));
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
  std::vector<Address> addresses;
  for (addrinfo* each = found; each != nullptr; each = each->ai_next) {
    Address a{each->ai_family, each->ai_socktype, each->ai_protocol, {}, each->ai_addrlen};
    std::memcpy(&a.socket, each->ai_addr, each->ai_addrlen);
    addresses.push_back(a);
  }
  ::freeaddrinfo(found);
  auto channel =
      std::make_unique<TcpChannel>(std::move(addresses), std::move(name), bufferBytes, timeoutMs);
  // A refusal the host knows at once (nothing listens on a loopback port) is reported now.
  channel->connected();
  return channel;
}

}  // namespace zeko
