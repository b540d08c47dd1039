// The in-memory serial line of tests and the scripted run: bytes fed from the device side wait
// in a receive buffer of the program's size (what does not fit is held back, as a serial driver
// holds it, and moves in as the program reads), and everything the program writes is recorded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/serial.h"

namespace zeko {

// Bytes in arrival order, taken from the front. Also the receive buffer of the host channels.
class ByteQueue {
 public:
  void append(std::string_view bytes);
  // Up to n bytes from the front, appended to `into`.
  void take(std::string& into, std::size_t n);
  // The same as a string of their own.
  std::string take(std::size_t n);
  std::size_t size() const { return bytes_.size() - head_; }
  bool empty() const { return size() == 0; }
  void clear();

 private:
  std::string bytes_;
  std::size_t head_ = 0;
};

class MemoryChannel : public SerialChannel {
 public:
  explicit MemoryChannel(int bufferBytes = 0);

  // The program's side.
  int bytesWaiting() override;
  std::string read(int n) override;
  void readAppend(std::string& into, int n) override;
  void write(std::string_view text) override;

  // The device's side: bytes arriving on the line now.
  void feed(std::string_view bytes);
  // Everything the program has written, in order.
  const std::string& sent() const { return sent_; }
  // Bytes fed that have not yet been read, in the buffer or held back.
  std::size_t unread() const { return arrived_.size(); }

  // The receive buffer's size, given when the program opens the port.
  int capacity() const { return capacity_; }
  void setCapacity(int bufferBytes);

 private:
  // What the receive buffer holds: the bytes a read takes from.
  int inBuffer() const;

  int capacity_;
  // The first `capacity_` bytes are the receive buffer, the rest wait for room.
  ByteQueue arrived_;
  std::string sent_;
};

}  // namespace zeko
