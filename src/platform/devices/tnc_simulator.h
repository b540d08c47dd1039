// The built-in TNC: a serial channel that answers like a TAPR-2 TNC in everything the station
// relies on (command and converse mode, the settings it sends, its own packets heard back
// through a digipeater) and monitors the demo traffic in a loop.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/devices/demo_traffic.h"
#include "platform/serial.h"

namespace zeko {

// What the TNC keeps, with the values it starts with. Numbers are the TNC's own units (PACLEN
// in characters, 0 meaning 256; BEACON in tens of seconds, 0 meaning off).
struct TncSettings {
  bool echo = true, mrpt = true, flow = true, mcom = false, mstamp = false, headerln = false;
  bool digipeat = true, lfadd = false, autolf = true, monitor = true, ax25l2v2 = true;
  bool bkondel = true;
  int paclen = 128, screenln = 80, maxframe = 4, txdelay = 33;
  std::string myCall = "NOCALL", myAlias;
  std::string unprotoTo = "CQ";
  std::vector<std::string> unprotoVia;
  bool beaconEvery = true;
  int beaconTens = 0;
  std::string btext;
};

class TncSimulator : public SerialChannel {
 public:
  // A TNC that remembers `myCall` from its last session (empty: "NOCALL"), has just been
  // switched on (sign-on text and "cmd:" waiting) and starts monitoring `traffic` now. The
  // station's receive buffer holds `bufferBytes`: heard packets wait inside the TNC while it is
  // full, so the station never loses part of a line.
  // Zulu time stamps are made `zuluOffsetHours` before the clock's time (the map catalogue's
  // offset), so the station reads them as fresh.
  TncSimulator(Clock& clock, DemoTraffic traffic, int bufferBytes, std::string_view myCall = {},
               int zuluOffsetHours = 0);

  int bytesWaiting() override;
  std::string read(int n) override;
  void write(std::string_view text) override;

 private:
  struct HeardLater {
    std::int64_t at;
    std::string line;
  };

  void advance();
  void deliverHeard();
  void hear(std::string line);
  void take(char c);
  void endCommandLine();
  std::string runCommand(std::string_view line);
  void transmit(std::string_view text, std::string_view destination, std::int64_t sentAt);
  void prompt();
  std::string lineEnd() const { return settings_.autolf ? "\r\n" : "\r"; }
  std::string monitorText(std::string_view line) const;

  TncSettings settings_;
  DemoReplay replay_;
  RunningTime time_;
  int bufferBytes_;
  bool converse_ = false;
  std::string typed_;
  // Bytes in the station's receive buffer.
  std::string wire_;
  // Packets heard and not yet printed (held in command mode, while a line is being typed with
  // FLOW on, and while the receive buffer is full).
  std::deque<std::string> heard_;
  std::size_t heardBytes_ = 0;
  // The own packets, to be heard again when the first digipeater repeats them.
  std::deque<HeardLater> repeated_;
  std::int64_t nextBeacon_ = 0;
};

// The channel "--com1 sim" opens: the built-in TNC monitoring the capture in its text form
// (data/demo/traffic.txt); lines of the capture that cannot be read are left out.
std::unique_ptr<SerialChannel> openTncSimulator(Clock& clock, std::string_view captureText,
                                                int bufferBytes, std::string_view myCall = {},
                                                int zuluOffsetHours = 0);

}  // namespace zeko
