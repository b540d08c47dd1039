// A serial port reached over TCP: a network-attached TNC or a serial server, "tcp:HOST:PORT".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/host_channel.h"

namespace zeko {

// How long a connection may take to be made before the attempt counts as failed.
constexpr int TCP_CONNECT_TIMEOUT_MS = 5000;

// Starts connecting to `address` ("HOST:PORT", the host a name, an IPv4 address or a bracketed
// IPv6 address) with a receive buffer of `bufferBytes`, and returns at once: the connection is
// made in the background, and until it is up the channel has no bytes, writing fails with
// ZekoError 57 and its up count is 0. When every address of the host refused or `timeoutMs`
// passed for each, its next use raises ZekoError 57 naming the address. `port` ("COM1:") names
// the port in errors. Raises 57 at once when the address is malformed or cannot be looked up.
std::unique_ptr<FdChannel> openTcpChannel(std::string_view port, std::string_view address,
                                          int bufferBytes, int timeoutMs = TCP_CONNECT_TIMEOUT_MS);

}  // namespace zeko
