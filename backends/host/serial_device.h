// A real serial port of the host (/dev/ttyS0, a USB adapter) set up as the station opens its
// COM ports: raw bytes, 8 data bits, no parity, 1 stop bit, no handshake lines, no flow control.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/host_channel.h"

namespace zeko {

// Whether the serial device can run at this many bits a second (110 .. 115200).
bool isSerialSpeed(int bitsPerSecond);

// Opens the device at the speed with a receive buffer of `bufferBytes`. `port` ("COM1:") names
// the port in errors. Raises ZekoError 57 naming the device when it cannot be opened or is not a
// serial device, 64 for a speed it cannot run at.
std::unique_ptr<FdChannel> openSerialDevice(std::string_view port, const std::string& path,
                                            int bitsPerSecond, int bufferBytes);

}  // namespace zeko
