// The serial device through termios: raw mode, 8N1, the receiver on, modem lines ignored, and
// reads that never wait, so that a read of nothing means the device hung up (unplugged).
#include "host/serial_device.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/error.h"

namespace zeko {
namespace {

struct SpeedCode {
  int bitsPerSecond;
  speed_t code;
};

constexpr std::array<SpeedCode, 13> SPEEDS = {{{110, B110},
                                               {150, B150},
                                               {300, B300},
                                               {600, B600},
                                               {1200, B1200},
                                               {1800, B1800},
                                               {2400, B2400},
                                               {4800, B4800},
                                               {9600, B9600},
                                               {19200, B19200},
                                               {38400, B38400},
                                               {57600, B57600},
                                               {115200, B115200}}};

const SpeedCode* findSpeed(int bitsPerSecond) {
  for (const SpeedCode& speed : SPEEDS) {
    if (speed.bitsPerSecond == bitsPerSecond) return &speed;
  }
  return nullptr;
}

}  // namespace

bool isSerialSpeed(int bitsPerSecond) {
  return findSpeed(bitsPerSecond) != nullptr;
}

std::unique_ptr<FdChannel> openSerialDevice(std::string_view port, const std::string& path,
                                            int bitsPerSecond, int bufferBytes) {
  std::string name = std::string(port) + " " + path;
  const SpeedCode* speed = findSpeed(bitsPerSecond);
  if (speed == nullptr) {
    throw ZekoError(ERR_BAD_FILE_NAME, name + ": no such speed " + std::to_string(bitsPerSecond));
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    throw ZekoError(ERR_DEVICE_IO, name + ": cannot open: " + std::strerror(errno));
  }
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) {
    int error = errno;
    ::close(fd);
    throw ZekoError(ERR_DEVICE_IO, name + ": not a serial device: " + std::strerror(error));
  }
  ::cfmakeraw(&mode);
  mode.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  mode.c_cflag |= CS8 | CLOCAL | CREAD;
  mode.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With at least one byte asked for and the descriptor non-blocking, a quiet port answers
  // "would block", so a read of nothing means the device hung up.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  ::cfsetispeed(&mode, speed->code);
  ::cfsetospeed(&mode, speed->code);
  if (::tcsetattr(fd, TCSANOW, &mode) != 0) {
    int error = errno;
    ::close(fd);
    throw ZekoError(ERR_DEVICE_IO, name + ": cannot set up: " + std::strerror(error));
  }
  return std::make_unique<FdChannel>(fd, std::move(name), bufferBytes);
}

}  // namespace zeko
