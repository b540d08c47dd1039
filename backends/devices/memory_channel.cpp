// The in-memory serial line: a byte queue whose front part of the program's buffer size is
// what the program sees waiting, and a record of what it wrote.
#include "devices/memory_channel.h"

#include <algorithm>

namespace zeko {

void ByteQueue::append(std::string_view bytes) {
  // Drop what has been taken once it is the larger part, so a long run does not grow the store.
  if (head_ > 0 && head_ >= bytes_.size() / 2) {
    bytes_.erase(0, head_);
    head_ = 0;
  }
  bytes_.append(bytes);
}

void ByteQueue::take(std::string& into, std::size_t n) {
  n = std::min(n, size());
  into.append(bytes_.data() + head_, n);
  head_ += n;
  if (head_ == bytes_.size()) clear();
}

std::string ByteQueue::take(std::size_t n) {
  std::string front;
  take(front, n);
  return front;
}

void ByteQueue::clear() {
  bytes_.clear();
  head_ = 0;
}

MemoryChannel::MemoryChannel(int bufferBytes) : capacity_(std::max(bufferBytes, 0)) {}

int MemoryChannel::inBuffer() const {
  return static_cast<int>(std::min(arrived_.size(), static_cast<std::size_t>(capacity_)));
}

int MemoryChannel::bytesWaiting() {
  return inBuffer();
}

std::string MemoryChannel::read(int n) {
  std::string bytes;
  readAppend(bytes, n);
  return bytes;
}

void MemoryChannel::readAppend(std::string& into, int n) {
  if (n > 0) arrived_.take(into, static_cast<std::size_t>(std::min(n, inBuffer())));
}

void MemoryChannel::write(std::string_view text) {
  sent_.append(text);
}

void MemoryChannel::feed(std::string_view bytes) {
  arrived_.append(bytes);
}

void MemoryChannel::setCapacity(int bufferBytes) {
  capacity_ = std::max(bufferBytes, 0);
}

}  // namespace zeko
