// A serial port reached over TCP: a network-attached TNC or a serial server, "tcp:HOST:PORT".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/host_channel.h"

namespace zeko {

// How long opening waits for the far end to answer.
constexpr int TCP_CONNECT_TIMEOUT_MS = 5000;

// Connects to `address` ("HOST:PORT", the host a name, an IPv4 address or a bracketed IPv6
// address) with a receive buffer of `bufferBytes`; `port` ("COM1:") names the port in errors.
// Raises ZekoError 57 naming the address when it is malformed or cannot be reached in time.
std::unique_ptr<FdChannel> openTcpChannel(std::string_view port, std::string_view address,
                                          int bufferBytes, int timeoutMs = TCP_CONNECT_TIMEOUT_MS);

}  // namespace zeko
