// Serial channels on a host descriptor (a serial device, a TCP connection, a pseudo-terminal):
// a receive buffer of the program's size filled from the descriptor without waiting, as a PC's
// serial driver fills it, writes that finish or fail within a bound, and the wait for input.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "devices/memory_channel.h"
#include "platform/serial.h"

namespace zeko {

// How long a write may wait for a device that takes no more bytes before it counts as failed.
constexpr int WRITE_STALL_MS = 3000;

class HostChannel : public SerialChannel {
 public:
  // Moves what has arrived into the receive buffer, up to its size, without waiting. Never
  // raises: a device found gone raises its error at the program's next operation.
  virtual void pull() = 0;
  // The descriptor a front end sleeps on until a byte arrives; -1 while there is nothing to
  // wait for (the buffer is full, the device has gone, or no peer is attached).
  virtual int waitFd() const = 0;
};

// Sleeps until one of the descriptors has input or hangs up, or the time-out passes (negative
// descriptors are skipped). True when one is ready.
bool waitForInput(const std::vector<int>& fds, int timeoutMs);

// A channel on a non-blocking descriptor, which it closes. `name` says which port and device it
// is ("COM1: /dev/ttyUSB0") in the error a vanished device raises.
class FdChannel : public HostChannel {
 public:
  FdChannel(int fd, std::string name, int bufferBytes);
  ~FdChannel() override;
  FdChannel(const FdChannel&) = delete;
  FdChannel& operator=(const FdChannel&) = delete;

  // Raises ZekoError 57 once the device has gone and everything it sent has been read.
  int bytesWaiting() override;
  std::string read(int n) override;
  void readAppend(std::string& into, int n) override;
  // Sends every byte, waiting at most WRITE_STALL_MS for a device that takes no more.
  void write(std::string_view text) override;

  void pull() override;
  int waitFd() const override;

  void setCapacity(int bufferBytes);
  const std::string& name() const { return name_; }

 protected:
  int fd() const { return fd_; }
  // Closes the descriptor in use (if any) and goes on with `fd` (-1 for none).
  void replaceFd(int fd);
  // One read or write on the descriptor, as read(2) and write(2) answer.
  virtual ssize_t readSome(char* into, std::size_t n);
  virtual ssize_t writeSome(const char* from, std::size_t n);
  // Whether a read that returned 0, or failed with `error`, means the device has gone; when
  // not, the device is present with nobody at its far end for now. A read that would block
  // never comes here.
  virtual bool readEndIsGone(ssize_t result, int error) const;
  // The device takes no more bytes: true when unread output was thrown away so that the write
  // can go on at once (asked once a write, before waiting).
  virtual bool discardUnread() { return false; }
  // The device took no more bytes for WRITE_STALL_MS: raises ZekoError 57, or (where an
  // unattended line may drop output) returns so that the write ends without the rest.
  virtual void writeStalled();

 private:
  int fd_;
  std::string name_;
  std::size_t capacity_;
  ByteQueue received_;
  bool gone_ = false;
  bool idle_ = false;

  [[noreturn]] void raiseGone() const;
};

}  // namespace zeko
