// A recording (or a demo traffic file) played once on COM1: as the built-in TNC: the lines the
// TNC printed arrive at their times on the station's clock, byte for byte; what the station
// writes reaches no radio; the lines it sent and the sensor sentences of the session are
// handed out to be shown as their times come.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "devices/demo_traffic.h"
#include "devices/session_recording.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace zeko {

class SessionReplay {
 public:
  // A recording: its clock line says where the session's time starts. Demo traffic: the
  // built-in TNC monitors it once from now, its report times set to the present.
  SessionReplay(Clock& clock, ParsedRecording recording, int bufferBytes);
  SessionReplay(Clock& clock, DemoTraffic traffic, int bufferBytes);
  ~SessionReplay();
  SessionReplay(const SessionReplay&) = delete;
  SessionReplay& operator=(const SessionReplay&) = delete;

  // COM1: as the station opens it, each time with its receive buffer's size.
  std::shared_ptr<SerialChannel> open(int bufferBytes);

  // Hundredths into the recording by the clock, and the recording's length.
  std::int64_t position();
  std::int64_t length() const { return length_; }
  // Every line has been heard.
  bool finished();
  // Hundredths until the next line of the recording falls due (at least 1): a replay as fast
  // as the station takes it lets that much pass at once while the station has nothing to do.
  // A replay of demo traffic, whose TNC answers at its own moments, gives 1.
  std::int64_t untilNextLine();
  // The sent lines and sensor sentences whose time has come since the last call, each as
  // "Sent: TEXT" or "Sensor: TEXT" with its control bytes escaped; the newest last.
  std::deque<std::string>& shown();

 private:
  class RecordedLine;
  class TrafficOnce;
  void show(const RecordedEntry& entry);

  Clock& clock_;
  RunningTime time_;
  std::int64_t offset_ = 0;
  std::int64_t length_ = 0;
  std::shared_ptr<RecordedLine> recorded_;
  std::shared_ptr<SerialChannel> tnc_;
  TrafficOnce* traffic_ = nullptr;
  std::deque<std::string> shown_;
};

}  // namespace zeko
