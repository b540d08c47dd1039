// Serial channels on a host descriptor: the receive buffer filled without waiting, a device
// that vanished reported once its last bytes are read, and bounded writes.
#include "host/host_channel.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/error.h"

namespace zeko {

bool waitForInput(const std::vector<int>& fds, int timeoutMs) {
  std::vector<pollfd> polled;
  for (int fd : fds) {
    if (fd >= 0) polled.push_back({fd, POLLIN, 0});
  }
  return ::poll(polled.data(), polled.size(), timeoutMs) > 0;
}

FdChannel::FdChannel(int fd, std::string name, int bufferBytes)
    : fd_(fd), name_(std::move(name)), capacity_(std::max(bufferBytes, 0)) {}

FdChannel::~FdChannel() {
  if (fd_ >= 0) ::close(fd_);
}

void FdChannel::replaceFd(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

void FdChannel::setCapacity(int bufferBytes) {
  capacity_ = std::max(bufferBytes, 0);
}

ssize_t FdChannel::readSome(char* into, std::size_t n) {
  return ::read(fd_, into, n);
}

ssize_t FdChannel::writeSome(const char* from, std::size_t n) {
  return ::write(fd_, from, n);
}

bool FdChannel::readEndIsGone(ssize_t, int) const {
  return true;
}

void FdChannel::writeStalled() {
  throw ZekoError(ERR_DEVICE_IO, name_ + " takes no more bytes");
}

void FdChannel::raiseGone() const {
  throw ZekoError(ERR_DEVICE_IO, name_ + " has gone away");
}

void FdChannel::pull() {
  char chunk[1024];
  while (!gone_ && received_.size() < capacity_) {
    ssize_t got = readSome(chunk, std::min(sizeof chunk, capacity_ - received_.size()));
    if (got > 0) {
      idle_ = false;
      received_.append(std::string_view(chunk, static_cast<std::size_t>(got)));
      continue;
    }
    int error = got < 0 ? errno : 0;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      idle_ = false;
      return;
    }
    if (readEndIsGone(got, error)) {
      gone_ = true;
    } else {
      idle_ = true;
    }
    return;
  }
}

int FdChannel::waitFd() const {
  if (gone_ || idle_ || received_.size() >= capacity_) return -1;
  return fd_;
}

int FdChannel::bytesWaiting() {
  pull();
  if (received_.empty() && gone_) raiseGone();
  return static_cast<int>(received_.size());
}

std::string FdChannel::read(int n) {
  std::string bytes;
  readAppend(bytes, n);
  return bytes;
}

void FdChannel::readAppend(std::string& into, int n) {
  if (n <= 0) return;
  if (received_.size() < static_cast<std::size_t>(n)) pull();
  if (received_.empty() && gone_) raiseGone();
  received_.take(into, static_cast<std::size_t>(n));
}

void FdChannel::write(std::string_view text) {
  using std::chrono::steady_clock;
  if (gone_) raiseGone();
  bool discarded = false;
  auto deadline = steady_clock::now() + std::chrono::milliseconds(WRITE_STALL_MS);
  while (!text.empty()) {
    ssize_t put = writeSome(text.data(), text.size());
    if (put > 0) {
      text.remove_prefix(static_cast<std::size_t>(put));
      deadline = steady_clock::now() + std::chrono::milliseconds(WRITE_STALL_MS);
      continue;
    }
    int error = put < 0 ? errno : EIO;
    if (error == EINTR) continue;
    if (error != EAGAIN && error != EWOULDBLOCK) {
      gone_ = true;
      raiseGone();
    }
    if (!discarded) {
      discarded = true;
      if (discardUnread()) continue;
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) {
      writeStalled();
      return;
    }
    pollfd out{fd_, POLLOUT, 0};
    ::poll(&out, 1, static_cast<int>(left.count()));
  }
}

}  // namespace zeko
