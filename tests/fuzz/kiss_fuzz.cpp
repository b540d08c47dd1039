// Fuzzing the KISS radio of the built-in TNC: whatever bytes a KISS TNC or modem sends, cut
// into reads anywhere, nothing may crash or overrun (the sanitizers watch), the station's
// receive buffer never holds more than its size, every frame the TNC repeats is one it heard
// with one H bit more, and every UI frame heard reads the same after going out again.
// The first byte chooses the settings (MRPT, HEADERLN, MSTAMP, DIGIPEAT) and the read size.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devices/kiss_tnc.h"
#include "devices/memory_channel.h"
#include "headless/simulated_clock.h"

namespace {

constexpr int STATION_BUFFER_BYTES = 2048;

std::string onOff(int knobs, int bit) {
  return (knobs & (1 << bit)) != 0 ? " on\r" : " off\r";
}

bool oneBitMore(std::string_view heard, std::string_view repeated) {
  if (heard.size() != repeated.size()) return false;
  int differences = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    if (heard[i] == repeated[i]) continue;
    if (static_cast<char>(heard[i] | 0x80) != repeated[i]) return false;
    ++differences;
  }
  return differences == 1;
}

void checkRoundTrip(std::string_view bytes) {
  auto heard = zeko::decodeUiFrame(bytes);
  if (!heard) return;
  auto again = zeko::decodeUiFrame(zeko::encodeUiFrame(*heard));
  if (!again || zeko::monitorLine(*again) != zeko::monitorLine(*heard)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int knobs = data[0];
  std::string_view air(reinterpret_cast<const char*>(data) + 1, size - 1);

  zeko::SimulatedClock clock;
  auto line = std::make_unique<zeko::MemoryChannel>(zeko::KISS_LINK_BUFFER_BYTES);
  zeko::MemoryChannel& modem = *line;
  auto tnc = zeko::openKissTnc(clock, std::move(line), STATION_BUFFER_BYTES);
  tnc->write("\x03\rEcho off\rMYCALL N0ZEK\rMYA RELAY\rUN ZEKO via RELAY,WIDE\rMRPT" +
             onOff(knobs, 0) + "HEADERLN" + onOff(knobs, 1) + "MSTAMP" + onOff(knobs, 2) + "DIGI" +
             onOff(knobs, 3) + "conv\r");
  tnc->read(tnc->bytesWaiting());

  const std::size_t readSize = 1 + static_cast<std::size_t>(knobs >> 4) * 9;
  for (std::size_t at = 0; at < air.size(); at += readSize) {
    modem.feed(air.substr(at, readSize));
    clock.advance(1);
    const int waiting = tnc->bytesWaiting();
    if (waiting > STATION_BUFFER_BYTES) std::abort();
    tnc->read(waiting);
  }
  while (modem.unread() > 0 || tnc->bytesWaiting() > 0) tnc->read(tnc->bytesWaiting());

  std::vector<std::string> heardFrames;
  zeko::KissDecoder heard;
  heard.feed(air, [&](std::string_view bytes) {
    checkRoundTrip(bytes);
    heardFrames.emplace_back(bytes);
  });
  // Each frame repeated is one heard, in order, with one H bit more.
  std::size_t next = 0;
  zeko::KissDecoder repeated;
  repeated.feed(modem.sent(), [&](std::string_view bytes) {
    if (!zeko::decodeAddresses(bytes)) std::abort();
    while (next < heardFrames.size() && !oneBitMore(heardFrames[next], bytes)) ++next;
    if (next++ == heardFrames.size()) std::abort();
  });
  return 0;
}
