// A serial port played by whatever program opens a pseudo-terminal: the station holds the
// master, announces the slave's name ("COM1: is /dev/pts/3") and any terminal program can be
// the TNC or the sensor by opening that name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/host_channel.h"

namespace zeko {

class PtyChannel : public FdChannel {
 public:
  // Opens a new pseudo-terminal with a receive buffer of `bufferBytes`, the slave in raw mode.
  // `port` ("COM1:") names it in the announcement and in errors. Raises ZekoError 57 when the
  // host has no pseudo-terminal to give.
  PtyChannel(std::string_view port, int bufferBytes);
  ~PtyChannel() override;

  // The name a peer opens, "/dev/pts/N".
  const std::string& slaveName() const { return slaveName_; }

 protected:
  bool readEndIsGone(ssize_t result, int error) const override;
  bool discardUnread() override;
  void writeStalled() override;

 private:
  PtyChannel(std::string_view port, int master, int bufferBytes);

  std::string slaveName_;
  // Held open so that the line stays up (and keeps its raw mode) while no peer is attached.
  int slave_ = -1;
};

}  // namespace zeko
