// The session recording: the header, the lines of each port as their CRs come, one write a
// line with the data on the disk before the next, and the channel that feeds it.
#include "host/session_recorder.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace zeko {

namespace {

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string clockText(Clock& clock) {
  const CalendarDate date = clock.date();
  const std::int64_t h = clock.hundredths();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", date.year, date.month,
                date.day, static_cast<int>(h / 360000), static_cast<int>(h / 6000 % 60),
                static_cast<int>(h / 100 % 60), static_cast<int>(h % 100));
  return text;
}

std::string utcNow() {
  const time_t now = ::time(nullptr);
  tm fields{};
  ::gmtime_r(&now, &fields);
  return std::to_string(fields.tm_year + 1900) + "-" + twoDigits(fields.tm_mon + 1) + "-" +
         twoDigits(fields.tm_mday) + " " + twoDigits(fields.tm_hour) + ":" +
         twoDigits(fields.tm_min) + ":" + twoDigits(fields.tm_sec) + " UTC";
}

// The line a recording reader takes for no entry and shows a pager reader what follows.
// Bytes without a CR are written as they stand once nothing more has come for this long: the
// station takes what came as a line after a second without its end.
constexpr std::int64_t PARTIAL_KEPT_HUNDREDTHS = 100;

constexpr const char* COMMENT =
    "# ZEKO session recording: seconds into the recording, a tab, a line the TNC printed on\n"
    "# COM1: (CR, LF, ESC, ctrl-Z and the other control bytes written as \\r \\n \\e \\z \\xHH,\n"
    "# a backslash as \\\\); \"sent\" lines went to COM1:, \"sensor\" lines came from COM2:,\n"
    "# \"sent2\" lines went to COM2:, \"cut\" bytes came without a CR.\n";

// The port's channel, every byte read and written passing the recorder.
class RecordedChannel : public SerialChannel {
 public:
  RecordedChannel(SessionRecorder& recorder, int port, std::unique_ptr<SerialChannel> line)
      : recorder_(recorder), port_(port), line_(std::move(line)) {}
  int bytesWaiting() override {
    recorder_.waiting();
    return line_->bytesWaiting();
  }
  std::string read(int n) override {
    std::string bytes = line_->read(n);
    recorder_.read(port_, bytes);
    return bytes;
  }
  void readAppend(std::string& into, int n) override {
    const std::size_t before = into.size();
    line_->readAppend(into, n);
    recorder_.read(port_, std::string_view(into).substr(before));
  }
  void write(std::string_view text) override {
    recorder_.wrote(port_, text);
    line_->write(text);
  }
  int upCount() override { return line_->upCount(); }

 private:
  SessionRecorder& recorder_;
  int port_;
  std::unique_ptr<SerialChannel> line_;
};

}  // namespace

SessionRecorder::SessionRecorder(std::string path, Clock& clock, HeaderSource header)
    : path_(std::move(path)), clock_(clock), header_(std::move(header)) {}

SessionRecorder::~SessionRecorder() {
  if (fd_ < 0) return;
  writeSent(1);
  writeSent(2);
  writePartial(1);
  writePartial(2);
  if (fd_ >= 0) ::close(fd_);
}

void SessionRecorder::start() {
  if (fd_ >= 0 || !stopped_.empty()) return;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    stopped_ = std::strerror(errno);
    return;
  }
  time_ = std::make_unique<RunningTime>(clock_);
  const Header header = header_();
  line_ = COMMENT;
  writeLine();
  line_ = std::string(RECORDING_KEYWORD) + "\tZEKO ";
  appendEscaped(line_, header.version);
  line_ += "\t";
  appendEscaped(line_, header.call);
  line_ += "\t" + utcNow() + "\n";
  writeLine();
  line_ = "clock\t" + clockText(clock_) + "\n";
  writeLine();
  std::string_view configuration = header.configuration;
  while (!configuration.empty()) {
    const std::size_t end = std::min(configuration.find('\n'), configuration.size());
    line_ = "config\t";
    appendEscaped(line_, configuration.substr(0, end));
    line_ += "\n";
    writeLine();
    configuration.remove_prefix(std::min(end + 1, configuration.size()));
  }
}

std::unique_ptr<SerialChannel> SessionRecorder::tap(int port,
                                                    std::unique_ptr<SerialChannel> channel) {
  start();
  return std::make_unique<RecordedChannel>(*this, port, std::move(channel));
}

void SessionRecorder::read(int port, std::string_view bytes) {
  if (fd_ < 0 || bytes.empty()) return;
  // What the station wrote before this came goes first.
  writeSent(1);
  writeSent(2);
  if (port == 2) writePartial(1);
  Partial& partial = partial_[port - 1];
  const std::int64_t at = now();
  while (!bytes.empty() && fd_ >= 0) {
    const std::size_t cr = bytes.find('\r');
    if (cr == std::string_view::npos) {
      partial.bytes.append(bytes);
      partial.at = at;
      return;
    }
    partial.bytes.append(bytes.substr(0, cr));
    partial.at = at;
    writeEntry(port == 1 ? RecordedKind::HEARD : RecordedKind::SENSOR, partial.bytes, at);
    partial.bytes.clear();
    bytes.remove_prefix(cr + 1);
  }
}

void SessionRecorder::waiting() {
  if (fd_ < 0) return;
  const std::int64_t at = now();
  for (int port = 1; port <= 2; ++port) {
    const Partial& partial = partial_[port - 1];
    if (!partial.bytes.empty() && at - partial.at >= PARTIAL_KEPT_HUNDREDTHS) writePartial(port);
  }
}

void SessionRecorder::wrote(int port, std::string_view bytes) {
  if (fd_ < 0) return;
  // What the TNC had printed of a line without its end (its prompt) came before.
  writePartial(1);
  std::string& unsent = unsent_[port - 1];
  unsent.append(bytes);
  // A line the station wrote in pieces is one entry once its CR has gone.
  if (!unsent.empty() && unsent.back() == '\r') writeSent(port);
}

void SessionRecorder::writeSent(int port) {
  std::string& unsent = unsent_[port - 1];
  if (unsent.empty() || fd_ < 0) return;
  writeEntry(port == 1 ? RecordedKind::SENT : RecordedKind::SENT2, unsent, now());
  unsent.clear();
}

// Bytes without their CR: on COM1: a cut line at the time they were read (nothing has been
// written since; a replay delivers them without a CR at that time), on COM2: a sensor
// sentence cut short, shown now.
void SessionRecorder::writePartial(int port) {
  Partial& partial = partial_[port - 1];
  if (partial.bytes.empty() || fd_ < 0) return;
  if (port == 1) {
    writeEntry(RecordedKind::CUT, partial.bytes, partial.at);
  } else {
    writeEntry(RecordedKind::SENSOR, partial.bytes, now());
  }
  partial.bytes.clear();
}

std::int64_t SessionRecorder::now() {
  return time_->now();
}

void SessionRecorder::writeEntry(RecordedKind kind, std::string_view bytes, std::int64_t at) {
  line_.clear();
  const std::string_view keyword = recordedKeyword(kind);
  if (!keyword.empty()) {
    line_ += keyword;
    line_ += '\t';
  }
  appendSeconds(line_, at);
  line_ += '\t';
  appendEscaped(line_, bytes);
  line_ += '\n';
  writeLine();
}

// One write for the whole line, then the data on the disk: a line is there whole or, when
// the power went while it was written, not at all past its start. A line the disk could
// take only part of is taken back, so what is on the disk replays to its last line.
void SessionRecorder::writeLine() {
  if (fd_ < 0) return;
  const off_t start = ::lseek(fd_, 0, SEEK_END);
  std::size_t done = 0;
  while (done < line_.size()) {
    const ssize_t n = ::write(fd_, line_.data() + done, line_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      // Should taking it back fail too, a reader skips a last line without its end.
      if (done > 0 && start >= 0) (void)!::ftruncate(fd_, start);
      stop(error == ENOSPC ? "disk full" : std::strerror(error));
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  // A device such as /dev/null or a pipe has nothing to flush.
  if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS)
    stop(errno == ENOSPC ? "disk full" : std::strerror(errno));
}

void SessionRecorder::stop(std::string why) {
  stopped_ = std::move(why);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zeko
