// The TNC the station talks to: a serial channel that answers like a TAPR-2 TNC in everything
// the station relies on (command and converse mode, the settings it sends, the monitor lines it
// prints, its own beacon) in front of a radio: the demo capture or a KISS TNC.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devices/demo_traffic.h"
#include "platform/clock.h"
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

// What the TNC sends through and hears from. Times are the TNC's running hundredths.
class TncRadio {
 public:
  virtual ~TncRadio() = default;
  // The packets heard by `now` and not yet handed on, oldest first, each as its monitor line
  // with the whole path ("SRC>DEST,DIGI1*,DIGI2:info", no line end). A radio that repeats
  // frames for others does so here, as the settings say.
  virtual void listen(const TncSettings& settings, std::int64_t now,
                      std::vector<std::string>& heard) = 0;
  // Sends one unproto packet from MYCALL to `destination` via the UNPROTO path.
  virtual void send(const TncSettings& settings, std::string_view destination,
                    std::string_view info, std::int64_t sentAt) = 0;
};

class TaprTnc : public SerialChannel {
 public:
  // A TNC that remembers `myCall` from its last session (empty: "NOCALL") and has just been
  // switched on (sign-on text and "cmd:" waiting). The station's receive buffer holds
  // `bufferBytes`: heard packets wait inside the TNC while it is full, so the station never
  // loses part of a line.
  TaprTnc(Clock& clock, std::unique_ptr<TncRadio> radio, int bufferBytes,
          std::string_view myCall = {});

  int bytesWaiting() override;
  std::string read(int n) override;
  void write(std::string_view text) override;

  // The station opened its port again with this receive buffer.
  void setBufferBytes(int bufferBytes) { bufferBytes_ = bufferBytes; }
  const TncSettings& settings() const { return settings_; }

 private:
  void advance();
  void sendBeacon(std::int64_t now);
  void deliverHeard();
  void hear(std::string line);
  void take(char c);
  void endCommandLine(std::string_view line);
  std::string runCommand(std::string_view line);
  void transmit(std::string_view text, std::string_view destination, std::int64_t sentAt);
  void prompt();
  std::string lineEnd() const { return settings_.autolf ? "\r\n" : "\r"; }
  std::string monitorText(std::string_view line);

  Clock& clock_;
  std::unique_ptr<TncRadio> radio_;
  TncSettings settings_;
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
  std::vector<std::string> justHeard_;
  std::int64_t nextBeacon_ = 0;
};

}  // namespace zeko
