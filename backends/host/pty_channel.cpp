// The pseudo-terminal back end. The station keeps the slave open itself, so the master never
// reads as hung up before a peer attaches or after one leaves; output nobody reads is thrown
// away as a serial line with nobody listening would lose it, so the station never stalls on it.
#include "host/pty_channel.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/error.h"

namespace zeko {
namespace {

int openMaster(std::string_view port) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    std::string why = std::strerror(errno);
    if (master >= 0) ::close(master);
    throw ZekoError(ERR_DEVICE_IO, std::string(port) + " pty: " + why);
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  return master;
}

}  // namespace

PtyChannel::PtyChannel(std::string_view port, int bufferBytes)
    : PtyChannel(port, openMaster(port), bufferBytes) {}

PtyChannel::PtyChannel(std::string_view port, int master, int bufferBytes)
    : FdChannel(master, std::string(port) + " pty", bufferBytes) {
  char path[128];
  if (::ptsname_r(master, path, sizeof path) != 0) {
    throw ZekoError(ERR_DEVICE_IO, name() + ": " + std::strerror(errno));
  }
  slaveName_ = path;
  slave_ = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave_ < 0) throw ZekoError(ERR_DEVICE_IO, name() + ": " + std::strerror(errno));
  termios mode{};
  if (::tcgetattr(slave_, &mode) == 0) {
    ::cfmakeraw(&mode);
    ::tcsetattr(slave_, TCSANOW, &mode);
  }
  std::cerr << port << " is " << slaveName_ << std::endl;
}

PtyChannel::~PtyChannel() {
  if (slave_ >= 0) ::close(slave_);
}

// With the slave held open a read should only ever wait; should the line be hung up under
// it, the station waits for a peer rather than giving up the port.
bool PtyChannel::readEndIsGone(ssize_t, int) const {
  return false;
}

bool PtyChannel::discardUnread() {
  return ::tcflush(slave_, TCIFLUSH) == 0;
}

void PtyChannel::writeStalled() {}

}  // namespace zeko
