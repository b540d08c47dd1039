// The built-in TNC on a KISS radio: a hardware TNC in KISS mode or a software modem, reached
// over a serial line or TCP. The station still talks TAPR-2 text to its TNC; the KISS radio
// turns each converse line into an AX.25 UI frame and each frame heard into a monitor line.
#pragma once

#include <memory>

#include "devices/kiss_frames.h"
#include "devices/tapr_tnc.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace zeko {

// Room for the KISS bytes that arrive between two looks of the TNC at its line.
constexpr int KISS_LINK_BUFFER_BYTES = 16384;

class KissRadio : public TncRadio {
 public:
  // `link` carries the KISS byte stream both ways. Its errors reach the station: a link that
  // has gone raises ZekoError 57 at the station's next read or write, whatever the TNC was
  // doing with it (a converse line, its beacon, a frame repeated).
  explicit KissRadio(std::unique_ptr<SerialChannel> link);

  // Every frame waiting on the link; a UI frame, or an information frame of other stations'
  // connection, is heard, anything else is not shown. While DIGIPEAT is on, a frame of any
  // kind whose next digipeater still to repeat it is MYCALL or MYALIAS goes out again as it
  // came, with that digipeater marked as having repeated it.
  void listen(const TncSettings& settings, std::int64_t now,
              std::vector<std::string>& heard) override;
  void send(const TncSettings& settings, std::string_view destination, std::string_view info,
            std::int64_t sentAt) override;

 private:
  void hearFrame(const TncSettings& settings, std::string_view bytes,
                 std::vector<std::string>& heard);
  void digipeat(const TncSettings& settings, const UiFrame& addresses, std::string_view bytes);

  std::unique_ptr<SerialChannel> link_;
  KissDecoder decoder_;
};

// The TNC the station opens with "--com1 kiss:DEVICE" or "--com1 kiss-tcp:HOST:PORT".
std::shared_ptr<TaprTnc> openKissTnc(Clock& clock, std::unique_ptr<SerialChannel> link,
                                     int bufferBytes);

}  // namespace zeko
