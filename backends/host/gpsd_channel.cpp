// A GPS served by gpsd, as if its receiver were on the sensor port.
#include "host/gpsd_channel.h"

#include "host/tcp_channel.h"
#include "platform/error.h"

namespace zeko {

namespace {

constexpr std::string_view GPSD_NAME = "gpsd";
// A line longer than any sentence is noise: it is dropped rather than held without end.
constexpr std::size_t LONGEST_LINE = 512;

}  // namespace

std::string gpsdAddress(std::string_view backEnd) {
  if (backEnd == GPSD_NAME) return GPSD_DEFAULT_ADDRESS;
  if (backEnd.starts_with("gpsd:") && backEnd.size() > GPSD_NAME.size() + 1)
    return std::string(backEnd.substr(GPSD_NAME.size() + 1));
  return {};
}

GpsdChannel::GpsdChannel(std::unique_ptr<FdChannel> connection, int bufferBytes)
    : connection_(std::move(connection)),
      capacity_(static_cast<std::size_t>(bufferBytes > 0 ? bufferBytes : 1)) {
  connection_->write(GPSD_WATCH_REQUEST);
}

int GpsdChannel::bytesWaiting() {
  pull();
  // The connection raises once gpsd has gone. The station reads the port only when a burst of
  // sentences is waiting, so the few bytes left over then would hold the report back for ever:
  // they are dropped with it.
  if (received_.size() < capacity_) {
    try {
      connection_->bytesWaiting();
    } catch (const ZekoError&) {
      received_.clear();
      throw;
    }
  }
  return static_cast<int>(received_.size());
}

std::string GpsdChannel::read(int n) {
  if (received_.size() < static_cast<std::size_t>(n > 0 ? n : 0)) pull();
  return received_.take(static_cast<std::size_t>(n > 0 ? n : 0));
}

void GpsdChannel::pull() {
  // What does not fit waits in the connection, as a receiver waits on a full port.
  if (received_.size() >= capacity_) return;
  connection_->pull();
  takeSentences();
}

int GpsdChannel::waitFd() const {
  return received_.size() < capacity_ ? connection_->waitFd() : -1;
}

void GpsdChannel::takeSentences() {
  try {
    while (received_.size() < capacity_) {
      const int waiting = connection_->bytesWaiting();
      if (waiting <= 0) return;
      partial_ += connection_->read(waiting);
      std::size_t end;
      while ((end = partial_.find('\n')) != std::string::npos) {
        std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // NMEA sentences ("$") and encapsulated ones ("!") pass; gpsd's JSON does not, nor a
        // line garbled with a carriage return inside, which the sensor port would read as two.
        if (!line.empty() && (line[0] == '$' || line[0] == '!') &&
            line.find('\r') == std::string::npos)
          received_.append(line + "\r\n");
      }
      if (partial_.size() > LONGEST_LINE) partial_.clear();
    }
  } catch (const ZekoError&) {
    // A connection found gone is reported by the next bytesWaiting().
  }
}

std::unique_ptr<GpsdChannel> openGpsdChannel(std::string_view port, std::string_view address,
                                             int bufferBytes) {
  std::unique_ptr<FdChannel> connection;
  try {
    connection = openTcpChannel(port, address, bufferBytes);
  } catch (const ZekoError& e) {
    throw ZekoError(ERR_DEVICE_IO, std::string(e.what()) + " (no gpsd there)");
  }
  return std::make_unique<GpsdChannel>(std::move(connection), bufferBytes);
}

}  // namespace zeko
