// A serial channel (COM1: the TNC, COM2: the sensor): bytes waiting, read, write. Back ends are
// real serial devices, TCP, a pseudo-terminal, the built-in TNC simulator and in-memory channels.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zeko {

class SerialChannel {
 public:
  virtual ~SerialChannel() = default;
  // Bytes in the receive buffer now. Raises ZekoError 57 when the device has gone away.
  virtual int bytesWaiting() = 0;
  // Up to n bytes from the receive buffer, without waiting (fewer when fewer are waiting).
  virtual std::string read(int n) = 0;
  // The same bytes appended to `into`, without a string of their own: the TNC's lines are read
  // this way, so a busy channel costs no allocation per read.
  virtual void readAppend(std::string& into, int n) { into += read(n); }
  // Sends the text as it stands. Raises ZekoError 57 when the device has gone away.
  virtual void write(std::string_view text) = 0;
  // How many times the line has come up since the port was opened. A line that is simply there
  // counts 1 from the start; one that can go away and come back (a device unplugged, a network
  // TNC restarting) counts each time it is up again, so the program can set up again what came
  // back. 0 while the first connection is still being made.
  virtual int upCount() { return 1; }
};

// Opens the channels the program names by device text ("COM1:9600,N,8,1,CS0,DS0,CD0").
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Raises ZekoError 57 (device cannot be opened) or 52/64 (a port name it does not know).
  // Gives no channel for a port the operator left unattached: the station runs without it, as
  // after a failed opening, with nothing to report.
  virtual std::unique_ptr<SerialChannel> open(std::string_view deviceText,
                                              int receiveBufferBytes) = 0;
};

}  // namespace zeko
