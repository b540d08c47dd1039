// Fuzzing gpsd's line framing: whatever gpsd sends (JSON, sentences, lines without an end,
// carriage returns anywhere, overlong lines), cut into reads of any size, the sensor channel
// holds only whole sentences beginning "$" or "!", each ended by one CR LF, stays near its
// buffer's size, and reports gpsd gone once everything it sent has been read.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host/gpsd_channel.h"
#include "platform/error.h"

namespace {

constexpr int BUFFER_BYTES = 1024;

void failWith(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// gpsd's end of the connection: the bytes of the input in reads of a few sizes, "nothing yet"
// between them, and the end of the connection after the last.
class FuzzedConnection : public zeko::FdChannel {
 public:
  FuzzedConnection(std::string_view bytes, std::size_t pieceBytes)
      : FdChannel(-1, "gpsd", BUFFER_BYTES), bytes_(bytes), piece_(pieceBytes) {}

 protected:
  ssize_t readSome(char* into, std::size_t n) override {
    if (pause_) {
      pause_ = false;
      errno = EAGAIN;
      return -1;
    }
    if (bytes_.empty()) return 0;
    const std::size_t count = std::min({n, piece_, bytes_.size()});
    std::memcpy(into, bytes_.data(), count);
    bytes_.remove_prefix(count);
    pause_ = true;
    return static_cast<ssize_t>(count);
  }
  ssize_t writeSome(const char*, std::size_t n) override { return static_cast<ssize_t>(n); }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  bool pause_ = false;
};

void checkSentences(const std::string& received) {
  std::size_t at = 0;
  while (at < received.size()) {
    const std::size_t end = received.find("\r\n", at);
    if (end == std::string::npos) failWith("a sentence without its line end");
    const std::string_view line(received.data() + at, end - at);
    if (line.empty() || (line[0] != '$' && line[0] != '!')) failWith("a line that is no sentence");
    if (line.find_first_of("\r\n") != std::string_view::npos) failWith("a line end inside");
    at = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view sent(reinterpret_cast<const char*>(data) + 1, size - 1);
  zeko::GpsdChannel channel(std::make_unique<FuzzedConnection>(sent, piece), BUFFER_BYTES);
  std::string received;
  bool gone = false;
  for (std::size_t polls = 0; polls < 4 * size + 16 && !gone; ++polls) {
    try {
      const int waiting = channel.bytesWaiting();
      // A whole line may go in past the buffer's size, no more than that.
      if (waiting > 3 * BUFFER_BYTES) failWith("the receive buffer overran");
      // Reads of changing sizes, as the station's line reader takes them.
      received += channel.read(polls % 3 == 0 ? waiting : 1 + static_cast<int>(polls % 7));
    } catch (const zeko::ZekoError& e) {
      if (e.number() != zeko::ERR_DEVICE_IO) failWith("an error other than 57");
      gone = true;
    }
  }
  if (!gone) failWith("gpsd's end was never reported");
  checkSentences(received);
  return 0;
}
