// The recording of a session (--record FILE): every byte COM1: and COM2: deliver and every
// byte the station writes to them, each line with its time into the recording, appended to
// the file one whole line at a time and flushed to the disk, so that a crash or a power cut
// loses at most the line being written. When the file cannot be written the station goes on
// without it, and says why.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "devices/demo_traffic.h"
#include "devices/session_recording.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace zeko {

class SessionRecorder {
 public:
  // What the header names, asked for when the recording starts (when a port is first
  // opened, once the station knows its callsign).
  struct Header {
    std::string version;
    std::string call;
    std::string configuration;  // a config line for each of its lines
  };
  using HeaderSource = std::function<Header()>;

  SessionRecorder(std::string path, Clock& clock, HeaderSource header);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Opens the file (an existing one is continued) and writes the session's header. Nothing
  // is written before. A file that cannot be opened stops the recording.
  void start();

  // Bytes read from port 1 (COM1:) or 2: a line is written when its CR has come; bytes
  // without one when anything else is written or nothing more came within a second.
  void read(int port, std::string_view bytes);
  // The station looked at a port: bytes left without a CR for a second are written.
  void waiting();
  // Bytes the station wrote to port 1 or 2.
  void wrote(int port, std::string_view bytes);

  // Why the recording stopped ("disk full"), empty while it runs.
  const std::string& stopped() const { return stopped_; }
  // Port `port`'s channel as the program holds it: the same line, recorded.
  std::unique_ptr<SerialChannel> tap(int port, std::unique_ptr<SerialChannel> channel);

 private:
  void writeEntry(RecordedKind kind, std::string_view bytes, std::int64_t at);
  void writeSent(int port);
  void writePartial(int port);
  void writeLine();
  void stop(std::string why);
  std::int64_t now();

  std::string path_;
  Clock& clock_;
  HeaderSource header_;
  std::unique_ptr<RunningTime> time_;
  int fd_ = -1;
  std::string stopped_;
  // A line of each port read so far without its CR, with the time of its last bytes, and
  // bytes written not yet recorded.
  struct Partial {
    std::string bytes;
    std::int64_t at = 0;
  };
  Partial partial_[2];
  std::string unsent_[2];
  std::string line_;
};

}  // namespace zeko
