// KISS framing both ways, AX.25 UI frames both ways and their monitor lines.
#include "devices/kiss_frames.h"

namespace zeko {

namespace {

// Turns AX.25 frames into the KISS byte stream and back, and prints heard frames as monitor text.
// Incoming bytes pass one at a time through KissDecoder::step, which gathers a whole unescaped
// frame; decodeUiFrame or decodeMonitoredFrame then reads it by way of decodeAddresses, and
// appendMonitorLine prints the result. Outgoing frames take the opposite path, through
// encodeUiFrame and then kissFrame. Only the decoder keeps state between calls; the other
// functions work on their arguments alone.
constexpr unsigned char KISS_DATA_PORT_0 = 0x00;
constexpr std::size_t ADDRESS_BYTES = 7;
constexpr std::size_t CALL_CHARACTERS = 6;
constexpr int SSID_MAX = 15;
// The seventh byte of an address: command or H bit, the two reserved bits (sent as ones),
// the SSID in bits 1 to 4 and the address-extension bit that marks the last address.
constexpr unsigned char COMMAND_OR_REPEATED = 0x80;
constexpr unsigned char RESERVED_BITS = 0x60;
constexpr unsigned char EXTENSION_END = 0x01;
constexpr unsigned char CONTROL_UI = 0x03;
constexpr unsigned char POLL_BIT = 0x10;
constexpr unsigned char PID_NO_LAYER_3 = 0xF0;

bool isCallCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Bit 7 of the last byte has two meanings, so the caller chooses highBit: the command bit for
// destination and source, the H bit for a digipeater. SSID 2 gives 0x60 | 0x04 = 0x64, or 0x65 for
// the last address.
void appendAddress(std::string& bytes, const Ax25Address& address, bool highBit, bool last) {
  for (std::size_t i = 0; i < CALL_CHARACTERS; ++i) {
    char c = i < address.call.size() ? address.call[i] : ' ';
    // The shift leaves bit 0 clear, so only the seventh byte can end the address field: 'N' (0x4E)
    // goes out as 0x9C.
    bytes += static_cast<char>(static_cast<unsigned char>(c) << 1);
  }
  unsigned char ssidByte = RESERVED_BITS | static_cast<unsigned char>((address.ssid & 0x0F) << 1);
  if (highBit) ssidByte |= COMMAND_OR_REPEATED;
  if (last) ssidByte |= EXTENSION_END;
  bytes += static_cast<char>(ssidByte);
}

// One address of seven bytes: the callsign's letters and digits shifted one bit up, padded
// with shifted blanks. False when it is no callsign.
bool readAddressBytes(std::string_view bytes, Ax25Address& address) {
  // The indexing here is unchecked, so the caller must pass at least ADDRESS_BYTES bytes;
  // decodeAddresses tests that first.
  address.call.clear();
  // Once a blank has been seen only blanks may follow: "AB" with four blanks is read as AB, while
  // "AB C" is refused.
  bool padding = false;
  for (std::size_t i = 0; i < CALL_CHARACTERS; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    // A low bit in a character byte is an extension bit where none belongs.
    if ((byte & 0x01) != 0) return false;
    char c = static_cast<char>(byte >> 1);
    if (c == ' ') {
      padding = true;
    } else if (padding || !isCallCharacter(c)) {
      return false;
    } else {
      address.call += c;
    }
  }
  // Six blanks get through the loop, so an address without a callsign is caught here.
  if (address.call.empty()) return false;
  auto ssidByte = static_cast<unsigned char>(bytes[CALL_CHARACTERS]);
  address.ssid = (ssidByte >> 1) & 0x0F;
  address.repeated = (ssidByte & COMMAND_OR_REPEATED) != 0;
  return true;
}

void appendAddressText(std::string& text, const Ax25Address& address) {
  text += address.call;
  if (address.ssid != 0) {
    text += '-';
    // An SSID is at most 15, so the tens digit can only be 1: 12 is printed as '1' and then '2'.
    if (address.ssid >= 10) text += '1';
    text += static_cast<char>('0' + address.ssid % 10);
  }
}

}  // namespace

std::string kissFrame(std::string_view frame) {
  std::string bytes;
  bytes.reserve(frame.size() + 8);
  bytes += static_cast<char>(FEND);
  bytes += static_cast<char>(KISS_DATA_PORT_0);
  for (char c : frame) {
    auto byte = static_cast<unsigned char>(c);
    // A FEND in the data would end the frame early, so 0xC0 goes out as DB DC. The escape byte
    // itself must then be escaped too, as DB DD.
    if (byte == FEND) {
      bytes += static_cast<char>(FESC);
      bytes += static_cast<char>(TFEND);
    } else if (byte == FESC) {
      bytes += static_cast<char>(FESC);
      bytes += static_cast<char>(TFESC);
    } else {
      bytes += c;
    }
  }
  bytes += static_cast<char>(FEND);
  return bytes;
}

bool KissDecoder::step(unsigned char byte) {
  if (byte == FEND) {
    // A FEND right after a FESC leaves an escape unfinished, so that frame is discarded. In a run
    // of FENDs commandByte_ is still set, so nothing is reported.
    bool complete = !commandByte_ && !dropping_ && !escaped_ && !frame_.empty();
    // A complete frame stays in frame_, because feed hands out a view of it after this returns;
    // the next command byte clears it.
    if (!complete) frame_.clear();
    // Each FEND both ends one frame and opens the next, so a single one between two frames is
    // enough.
    commandByte_ = true;
    dropping_ = false;
    escaped_ = false;
    return complete;
  }
  if (commandByte_) {
    // The byte after a FEND says which port and which command; only data for port 0 counts.
    frame_.clear();
    commandByte_ = false;
    // Port 1 data (0x10) or a port 0 command (0x01) sets this, and bytes are then ignored up to
    // the next FEND.
    dropping_ = byte != KISS_DATA_PORT_0;
    return false;
  }
  if (dropping_) return false;
  if (escaped_) {
    escaped_ = false;
    if (byte == TFEND) {
      // The restored byte goes on to the append below; as it is already past the FEND test, it
      // counts as data and not as a boundary.
      byte = FEND;
    } else if (byte == TFESC) {
      byte = FESC;
    } else {
      dropping_ = true;
      return false;
    }
  } else if (byte == FESC) {
    escaped_ = true;
    return false;
  }
  // A frame of exactly KISS_FRAME_MAX bytes is kept; one byte more drops all of it.
  if (frame_.size() >= KISS_FRAME_MAX) {
    dropping_ = true;
    frame_.clear();
    return false;
  }
  frame_ += static_cast<char>(byte);
  return false;
}

std::string addressText(const Ax25Address& address) {
  std::string text;
  appendAddressText(text, address);
  return text;
}

std::optional<Ax25Address> readAddress(std::string_view text) {
  Ax25Address address;
  std::size_t dash = text.find('-');
  // Without a dash, find gives npos and substr takes the whole text.
  std::string_view base = text.substr(0, dash);
  if (base.empty() || base.size() > CALL_CHARACTERS) return std::nullopt;
  for (char c : base) {
    char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (!isCallCharacter(upper)) return std::nullopt;
    address.call += upper;
  }
  if (dash == std::string_view::npos) return address;
  std::string_view ssid = text.substr(dash + 1);
  // Two digits at most keep the value from overflowing. "N0ZEK-" is refused here, and "N0ZEK-16"
  // by the range check below.
  if (ssid.empty() || ssid.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : ssid) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > SSID_MAX) return std::nullopt;
  address.ssid = value;
  return address;
}

// The repeated flag is left out, so a station matches whether or not its H bit is set.
bool sameStation(const Ax25Address& a, const Ax25Address& b) {
  return a.call == b.call && a.ssid == b.ssid;
}

std::string encodeUiFrame(const UiFrame& frame) {
  std::string bytes;
  bytes.reserve(ADDRESS_BYTES * (2 + frame.via.size()) + 2 + frame.info.size());
  // A UI frame is a command: C bit set in the destination, clear in the source.
  appendAddress(bytes, frame.destination, true, false);
  // Without digipeaters the source is the last address and carries the extension bit.
  appendAddress(bytes, frame.source, false, frame.via.empty());
  for (std::size_t i = 0; i < frame.via.size(); ++i) {
    appendAddress(bytes, frame.via[i], frame.via[i].repeated, i + 1 == frame.via.size());
  }
  bytes += static_cast<char>(CONTROL_UI);
  bytes += static_cast<char>(PID_NO_LAYER_3);
  bytes += frame.info;
  return bytes;
}

std::optional<UiFrame> decodeAddresses(std::string_view bytes) {
  UiFrame frame;
  std::size_t at = 0;
  std::size_t count = 0;
  bool ended = false;
  while (!ended) {
    // `at` never passes the end, since each step is taken only after this test, so the subtraction
    // cannot wrap. The count stops an address field that goes on after the eighth digipeater.
    if (bytes.size() - at < ADDRESS_BYTES || count == 2 + DIGIPEATERS_MAX) return std::nullopt;
    Ax25Address address;
    if (!readAddressBytes(bytes.substr(at, ADDRESS_BYTES), address)) return std::nullopt;
    ended = (static_cast<unsigned char>(bytes[at + CALL_CHARACTERS]) & EXTENSION_END) != 0;
    if (count == 0) {
      // In the first two addresses bit 7 is the command bit, which readAddressBytes has stored as
      // an H bit.
      address.repeated = false;
      frame.destination = std::move(address);
    } else if (count == 1) {
      address.repeated = false;
      frame.source = std::move(address);
    } else {
      frame.via.push_back(std::move(address));
    }
    ++count;
    at += ADDRESS_BYTES;
  }
  // Refuses a field that ends after the destination alone, and one with nothing behind it.
  if (count < 2 || at == bytes.size()) return std::nullopt;
  return frame;
}

namespace {

std::optional<UiFrame> decodeFrame(std::string_view bytes, bool informationFramesToo) {
  std::optional<UiFrame> frame = decodeAddresses(bytes);
  if (!frame) return std::nullopt;
  // The control byte follows the addresses: with one digipeater it is at 7 * 3 = 21.
  std::size_t at = ADDRESS_BYTES * (2 + frame->via.size());
  if (bytes.size() - at < 2) return std::nullopt;
  auto control = static_cast<unsigned char>(bytes[at]);
  auto pid = static_cast<unsigned char>(bytes[at + 1]);
  // Masking the poll bit lets 0x13 pass as well as 0x03.
  bool ui = (control & ~POLL_BIT) == CONTROL_UI;
  // A clear low bit marks an information frame, whatever its sequence numbers.
  bool information = (control & 0x01) == 0;
  if (!(ui || (informationFramesToo && information)) || pid != PID_NO_LAYER_3) return std::nullopt;
  frame->info.assign(bytes.substr(at + 2));
  return frame;
}

}  // namespace

std::optional<UiFrame> decodeUiFrame(std::string_view bytes) {
  return decodeFrame(bytes, false);
}

std::optional<UiFrame> decodeMonitoredFrame(std::string_view bytes) {
  return decodeFrame(bytes, true);
}

std::string markRepeated(std::string_view frame, std::size_t viaIndex) {
  std::string bytes(frame);
  // Digipeater 0 has its SSID byte at 7 * 2 + 6 = 20. An index past the end of the frame leaves
  // the copy unchanged.
  std::size_t ssidByte = ADDRESS_BYTES * (2 + viaIndex) + CALL_CHARACTERS;
  if (ssidByte < bytes.size()) {
    bytes[ssidByte] =
        static_cast<char>(static_cast<unsigned char>(bytes[ssidByte]) | COMMAND_OR_REPEATED);
  }
  return bytes;
}

void appendMonitorLine(const UiFrame& frame, std::string& line) {
  appendAddressText(line, frame.source);
  line += '>';
  appendAddressText(line, frame.destination);
  // The size stands for "none", as no index in the loop below can equal it. Otherwise the last
  // repeated digipeater wins, so only one "*" is printed.
  std::size_t lastRepeated = frame.via.size();
  for (std::size_t i = 0; i < frame.via.size(); ++i) {
    if (frame.via[i].repeated) lastRepeated = i;
  }
  for (std::size_t i = 0; i < frame.via.size(); ++i) {
    line += ',';
    appendAddressText(line, frame.via[i]);
    if (i == lastRepeated) line += '*';
  }
  line += ':';
  line += frame.info;
}

std::string monitorLine(const UiFrame& frame) {
  std::string line;
  line.reserve(frame.info.size() + 80);
  appendMonitorLine(frame, line);
  return line;
}

}  // namespace zeko
