// A GPS served by gpsd, as if its receiver were on the sensor port: "gpsd" (localhost, port
// 2947) or "gpsd:HOST:PORT". The station asks gpsd for the receiver's raw NMEA sentences and
// sees only those; gpsd's own JSON answers stay out of the sensor channel.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/host_channel.h"

namespace zeko {

constexpr const char* GPSD_DEFAULT_ADDRESS = "localhost:2947";
// The request for raw NMEA: gpsd then sends each sentence as the receiver gave it.
constexpr const char* GPSD_WATCH_REQUEST = "?WATCH={\"enable\":true,\"nmea\":true}\n";

// The gpsd address of a back end name ("gpsd" or "gpsd:HOST:PORT"), or empty when the name is
// no gpsd back end.
std::string gpsdAddress(std::string_view backEnd);

class GpsdChannel : public HostChannel {
 public:
  // Takes the connection to gpsd and sends the watch request on it.
  GpsdChannel(std::unique_ptr<FdChannel> connection, int bufferBytes);

  // Raises ZekoError 57 once gpsd has gone, dropping what was left unread (sentences of a
  // receiver no longer served).
  int bytesWaiting() override;
  std::string read(int n) override;
  // gpsd takes no commands from the station: what is typed to the GPS is dropped.
  void write(std::string_view) override {}

  void pull() override;
  int waitFd() const override;

 private:
  // Moves the complete sentences received into the receive buffer; JSON lines are dropped.
  void takeSentences();

  std::unique_ptr<FdChannel> connection_;
  std::size_t capacity_;
  std::string partial_;  // the start of a line still to be completed
  ByteQueue received_;
};

// Connects to gpsd at `address` ("HOST:PORT") and asks for its NMEA; raises ZekoError 57 naming
// the port and the address when gpsd cannot be reached.
std::unique_ptr<GpsdChannel> openGpsdChannel(std::string_view port, std::string_view address,
                                             int bufferBytes);

}  // namespace zeko
