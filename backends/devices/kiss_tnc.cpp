// The KISS radio: frames heard become monitor lines, converse lines and the beacon become UI
// frames, and frames addressed to this TNC as digipeater are repeated.
#include "devices/kiss_tnc.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zeko {

namespace {

// What one look takes from the link at most, so a flood cannot hold the station.
constexpr int LINK_READ_MAX = KISS_LINK_BUFFER_BYTES;

std::optional<UiFrame> packetFrame(const TncSettings& settings, std::string_view destination,
                                   std::string_view info) {
  std::optional<Ax25Address> source = readAddress(settings.myCall);
  std::optional<Ax25Address> to = readAddress(destination);
  if (!source || !to) return std::nullopt;
  UiFrame frame{*to, *source, {}, std::string(info)};
  for (const std::string& call : settings.unprotoVia) {
    std::optional<Ax25Address> digipeater = readAddress(call);
    if (!digipeater || frame.via.size() == DIGIPEATERS_MAX) return std::nullopt;
    frame.via.push_back(*digipeater);
  }
  return frame;
}

bool answersTo(const TncSettings& settings, const Ax25Address& address) {
  for (const std::string* own : {&settings.myCall, &settings.myAlias}) {
    std::optional<Ax25Address> call = readAddress(*own);
    if (call && sameStation(*call, address)) return true;
  }
  return false;
}

}  // namespace

KissRadio::KissRadio(std::unique_ptr<SerialChannel> link) : link_(std::move(link)) {}

void KissRadio::listen(const TncSettings& settings, std::int64_t, std::vector<std::string>& heard) {
  int waiting = link_->bytesWaiting();
  if (waiting <= 0) return;
  std::string bytes = link_->read(std::min(waiting, LINK_READ_MAX));
  decoder_.feed(bytes, [&](std::string_view frame) { hearFrame(settings, frame, heard); });
}

void KissRadio::hearFrame(const TncSettings& settings, std::string_view bytes,
                          std::vector<std::string>& heard) {
  std::optional<UiFrame> frame = decodeMonitoredFrame(bytes);
  if (frame) heard.push_back(monitorLine(*frame));
  if (!settings.digipeat) return;
  // Frames of every kind are repeated, as a digipeater repeats connections too.
  std::optional<UiFrame> addresses = frame ? std::move(frame) : decodeAddresses(bytes);
  if (addresses) digipeat(settings, *addresses, bytes);
}

void KissRadio::digipeat(const TncSettings& settings, const UiFrame& addresses,
                         std::string_view bytes) {
  for (std::size_t i = 0; i < addresses.via.size(); ++i) {
    if (addresses.via[i].repeated) continue;
    if (answersTo(settings, addresses.via[i])) link_->write(kissFrame(markRepeated(bytes, i)));
    return;
  }
}

void KissRadio::send(const TncSettings& settings, std::string_view destination,
                     std::string_view info, std::int64_t) {
  std::optional<UiFrame> frame = packetFrame(settings, destination, info);
  if (frame) link_->write(kissFrame(encodeUiFrame(*frame)));
}

std::shared_ptr<TaprTnc> openKissTnc(Clock& clock, std::unique_ptr<SerialChannel> link,
                                     int bufferBytes) {
  return std::make_shared<TaprTnc>(clock, std::make_unique<KissRadio>(std::move(link)),
                                   bufferBytes);
}

}  // namespace zeko
