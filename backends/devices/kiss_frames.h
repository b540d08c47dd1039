// What travels between the built-in TNC and a KISS TNC or software modem: KISS framing of the
// serial byte stream, AX.25 UI frames inside it, and the monitor line a TAPR-2 TNC prints for a
// frame it hears.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeko {

// The KISS bytes: frame end, frame escape and the two transposed codes that follow an escape.
constexpr unsigned char FEND = 0xC0;
constexpr unsigned char FESC = 0xDB;
constexpr unsigned char TFEND = 0xDC;
constexpr unsigned char TFESC = 0xDD;

// The longest frame taken from the radio, after unescaping (addresses, control, PID and an
// information field well beyond the 256 characters a TNC sends); longer ones are dropped whole.
constexpr std::size_t KISS_FRAME_MAX = 1024;
constexpr std::size_t DIGIPEATERS_MAX = 8;

// A data frame for port 0 in KISS form.
std::string kissFrame(std::string_view frame);

// Cuts the byte stream from the radio into the data frames of port 0, across any number of
// reads. Frames of other ports, other KISS commands, bad escapes and over-long frames are
// dropped; so are the empty frames of a run of FENDs.
class KissDecoder {
 public:
  // The bytes that have arrived; each frame completed by them is handed to `take`.
  template <typename Take>
  void feed(std::string_view bytes, Take&& take) {
    for (char byte : bytes) {
      if (step(static_cast<unsigned char>(byte))) take(std::string_view(frame_));
    }
  }

 private:
  // True when the byte ends a frame worth handing on.
  bool step(unsigned char byte);

  std::string frame_;
  bool commandByte_ = false;  // the next byte is the command/port byte of a new frame
  bool dropping_ = true;      // this frame is unwanted (so is everything before the first FEND)
  bool escaped_ = false;
};

// One station address of an AX.25 frame: the callsign, its station number (SSID) and, for a
// digipeater, whether it has repeated the frame (the H bit).
struct Ax25Address {
  std::string call;
  int ssid = 0;
  bool repeated = false;
};

// "N0ZEK", "WIDE-2" (the SSID shown only when it is not 0).
std::string addressText(const Ax25Address& address);
// The text form back, upper-cased: up to six letters and digits and an optional "-0" to "-15".
std::optional<Ax25Address> readAddress(std::string_view text);
bool sameStation(const Ax25Address& a, const Ax25Address& b);

// An unnumbered information frame: what a TNC sends for a converse-mode line.
struct UiFrame {
  Ax25Address destination;
  Ax25Address source;
  std::vector<Ax25Address> via;  // at most DIGIPEATERS_MAX
  std::string info;
};

// The frame's bytes: destination (command bit set), source, digipeaters with their H bits, the
// address-extension bit on the last address, control 0x03 and PID 0xF0, then the information.
std::string encodeUiFrame(const UiFrame& frame);
// The UI frame (control 0x03, with or without the poll bit, PID 0xF0) in `bytes`; nothing for
// anything else: a truncated or unterminated address field, an address that is no callsign,
// more than DIGIPEATERS_MAX digipeaters, another frame type or protocol.
std::optional<UiFrame> decodeUiFrame(std::string_view bytes);
// What a TAPR-2 TNC with MCOM off prints: a UI frame as above, or the information frame of a
// connection between other stations (PID 0xF0 too); supervisory and unnumbered control frames
// are not shown.
std::optional<UiFrame> decodeMonitoredFrame(std::string_view bytes);
// The address field of a frame of any kind (the information left empty): nothing when the
// addresses cannot be read as above or no control field follows them.
std::optional<UiFrame> decodeAddresses(std::string_view bytes);
// The frame's bytes with digipeater `viaIndex` marked as having repeated it (its H bit set).
std::string markRepeated(std::string_view frame, std::size_t viaIndex);

// The monitor line of a heard frame with the whole path, as a TAPR-2 TNC with MRPT on prints it
// before its line end: "SRC>DEST,DIGI1*,DIGI2:info", the "*" after the last digipeater that has
// repeated it. The information field is passed as it came.
std::string monitorLine(const UiFrame& frame);
// The same into `line`, reusing its storage.
void appendMonitorLine(const UiFrame& frame, std::string& line);

}  // namespace zeko
