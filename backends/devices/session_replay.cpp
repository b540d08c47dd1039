// Playing a recording or a demo traffic file once: the recorded bytes on the station's clock,
// or the built-in TNC in front of a radio that hears the traffic a single time.
#include "devices/session_replay.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "devices/memory_channel.h"
#include "devices/tapr_tnc.h"

namespace zeko {

namespace {

constexpr std::int64_t DAY_HUNDREDTHS = 24LL * 60 * 60 * 100;
// The shown lines kept while nobody takes them.
constexpr std::size_t SHOWN_KEPT = 16;

}  // namespace

// The recorded bytes of COM1:, each line arriving whole when its time has come and the
// station's receive buffer has room for it.
class SessionReplay::RecordedLine : public SerialChannel {
 public:
  RecordedLine(SessionReplay& replay, std::vector<RecordedEntry> entries, int bufferBytes)
      : replay_(replay), entries_(std::move(entries)), bufferBytes_(bufferBytes) {
    for (RecordedEntry& e : entries_) {
      if (e.kind == RecordedKind::HEARD) e.bytes += '\r';
    }
  }
  int bytesWaiting() override {
    advance();
    return static_cast<int>(wire_.size());
  }
  std::string read(int n) override {
    std::string bytes;
    readAppend(bytes, n);
    return bytes;
  }
  void readAppend(std::string& into, int n) override {
    advance();
    wire_.take(into, n > 0 ? static_cast<std::size_t>(n) : 0);
    advance();
  }
  // Nothing the station sends reaches a radio.
  void write(std::string_view) override {}

  void setBufferBytes(int bufferBytes) { bufferBytes_ = bufferBytes; }
  bool finished() const { return next_ == entries_.size(); }
  std::int64_t nextAt() const {
    return finished() ? std::numeric_limits<std::int64_t>::max() : entries_[next_].atHundredths;
  }

 private:
  void advance() {
    const std::int64_t now = replay_.position();
    while (next_ < entries_.size() && entries_[next_].atHundredths <= now) {
      const RecordedEntry& e = entries_[next_];
      if (e.kind == RecordedKind::HEARD || e.kind == RecordedKind::CUT) {
        // A line waits in the TNC while the receive buffer is full, unless it could never fit.
        if (!wire_.empty() &&
            wire_.size() + e.bytes.size() > static_cast<std::size_t>(bufferBytes_))
          return;
        wire_.append(e.bytes);
      } else {
        replay_.show(e);
      }
      ++next_;
    }
  }

  SessionReplay& replay_;
  std::vector<RecordedEntry> entries_;
  std::size_t next_ = 0;
  int bufferBytes_;
  ByteQueue wire_;
};

// The traffic heard once, at its times from when the replay began, with its report times set
// to the present as the demo sets them; the TNC's own packets are heard by nobody.
class SessionReplay::TrafficOnce : public TncRadio {
 public:
  TrafficOnce(Clock& clock, DemoTraffic traffic) : clock_(clock), traffic_(std::move(traffic)) {}
  void listen(const TncSettings&, std::int64_t now, std::vector<std::string>& heard) override {
    if (next_ == traffic_.lines.size() || traffic_.lines[next_].atHundredths > now) return;
    const StampTime stamp = stampTimeNow(clock_);
    while (next_ < traffic_.lines.size() && traffic_.lines[next_].atHundredths <= now)
      heard.push_back(freshenTimeStamps(traffic_.lines[next_++].text, stamp));
  }
  void send(const TncSettings&, std::string_view, std::string_view, std::int64_t) override {}
  bool finished() const { return next_ == traffic_.lines.size(); }

 private:
  Clock& clock_;
  DemoTraffic traffic_;
  std::size_t next_ = 0;
};

SessionReplay::SessionReplay(Clock& clock, ParsedRecording recording, int bufferBytes)
    : clock_(clock), time_(clock), length_(recording.lengthHundredths) {
  if (recording.startDate) {
    offset_ = clock.hundredths() - recording.startHundredths;
    if (offset_ < 0) offset_ += DAY_HUNDREDTHS;
  }
  recorded_ = std::make_shared<RecordedLine>(*this, std::move(recording.entries), bufferBytes);
}

SessionReplay::SessionReplay(Clock& clock, DemoTraffic traffic, int bufferBytes)
    : clock_(clock), time_(clock) {
  length_ = traffic.lines.empty() ? 0 : traffic.lines.back().atHundredths;
  auto radio = std::make_unique<TrafficOnce>(clock, std::move(traffic));
  traffic_ = radio.get();
  tnc_ = std::make_shared<TaprTnc>(clock, std::move(radio), bufferBytes);
}

SessionReplay::~SessionReplay() = default;

std::shared_ptr<SerialChannel> SessionReplay::open(int bufferBytes) {
  if (recorded_) {
    recorded_->setBufferBytes(bufferBytes);
    return recorded_;
  }
  static_cast<TaprTnc&>(*tnc_).setBufferBytes(bufferBytes);
  return tnc_;
}

std::int64_t SessionReplay::position() {
  return time_.now() + offset_;
}

bool SessionReplay::finished() {
  if (recorded_) {
    recorded_->bytesWaiting();
    return recorded_->finished();
  }
  tnc_->bytesWaiting();
  return traffic_->finished();
}

std::int64_t SessionReplay::untilNextLine() {
  if (!recorded_) return 1;
  const std::int64_t next = recorded_->nextAt();
  if (next == std::numeric_limits<std::int64_t>::max()) return next;
  return std::max<std::int64_t>(1, next - position());
}

std::deque<std::string>& SessionReplay::shown() {
  return shown_;
}

void SessionReplay::show(const RecordedEntry& entry) {
  std::string text = entry.kind == RecordedKind::SENSOR ? "Sensor: " : "Sent: ";
  appendEscaped(text, entry.bytes);
  shown_.push_back(std::move(text));
  if (shown_.size() > SHOWN_KEPT) shown_.pop_front();
}

}  // namespace zeko
