// The built-in TNC on the demo radio: the TAPR-2 TNC monitoring the demo capture in a loop, its
// own packets heard back through a digipeater, the stations of the capture answering a net
// query with their positions, and the ones it names taking part in messages.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "devices/demo_correspondents.h"
#include "devices/demo_traffic.h"
#include "devices/tapr_tnc.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace zeko {

// The air of the demo: the capture replayed, and a first digipeater that repeats every packet
// the TNC sends through it.
class DemoRadio : public TncRadio {
 public:
  // Zulu time stamps are made `zuluOffsetHours` before the clock's time (the map catalogue's
  // offset), so the station reads them as fresh. `seed` starts the answer delays.
  DemoRadio(Clock& clock, DemoTraffic traffic, int zuluOffsetHours = 0, std::uint32_t seed = 1);

  void listen(const TncSettings& settings, std::int64_t now,
              std::vector<std::string>& heard) override;
  void send(const TncSettings& settings, std::string_view destination, std::string_view info,
            std::int64_t sentAt) override;

 private:
  struct HeardLater {
    std::int64_t at;
    std::string line;
    bool freshen;  // a line of the capture, whose report times are set when it is heard
  };
  void hearAt(HeardLater packet);

  // Each station's last position report in the capture and each object's, in capture order.
  std::vector<std::string> answers_;
  DemoCorrespondents correspondents_;
  DemoReplay replay_;
  std::deque<HeardLater> later_;
  std::minstd_rand random_;
};

// The built-in TNC monitoring `traffic` from now on.
class TncSimulator : public TaprTnc {
 public:
  TncSimulator(Clock& clock, DemoTraffic traffic, int bufferBytes, std::string_view myCall = {},
               int zuluOffsetHours = 0);
};

// The channel "--com1 sim" opens: the built-in TNC monitoring the capture in its text form
// (data/demo/traffic.txt); lines of the capture that cannot be read are left out.
std::unique_ptr<SerialChannel> openTncSimulator(Clock& clock, std::string_view captureText,
                                                int bufferBytes, std::string_view myCall = {},
                                                int zuluOffsetHours = 0);

}  // namespace zeko
