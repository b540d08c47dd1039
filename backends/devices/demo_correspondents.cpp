// The demo stations that take part in messages: their acknowledgements and their own messages.
#include "devices/demo_correspondents.h"

#include <algorithm>
#include <utility>

#include "platform/plain_text.h"

namespace zeko {

namespace {

// A correspondent answers a message this long after it came.
constexpr std::int64_t ACK_DELAY_HUNDREDTHS = 400;
// Its first message to the station comes this long after the demo starts, the next ones
// this long after the last was acknowledged or given up.
constexpr std::int64_t FIRST_MESSAGE_HUNDREDTHS = 150 * 100;
constexpr std::int64_t MESSAGE_INTERVAL_HUNDREDTHS = 600 * 100;
// Retries as the station's own: from 8 seconds growing by half and 2 seconds, six tries.
constexpr std::int64_t FIRST_RETRY_HUNDREDTHS = 8 * 100;
constexpr int MESSAGE_TRIES = 6;
constexpr const char* PATH = ">ZEKO,RELAY*:";

const char* const MESSAGE_TEXTS[] = {
    "Copy your position fine from the committee boat",
    "Bay net check-in at 2000 on 147.00, will you be on?",
    "Race fleet rounding the Bay Bridge mark now",
};

std::string padded9(std::string_view call) {
  std::string text(call.substr(0, 9));
  text.resize(9, ' ');
  return text;
}

}  // namespace

DemoCorrespondents::DemoCorrespondents(std::vector<std::string> calls) {
  for (std::string& call : calls) correspondents_.push_back({std::move(call), {}, 0});
}

DemoCorrespondents::Correspondent* DemoCorrespondents::find(std::string_view call9) {
  for (Correspondent& c : correspondents_) {
    if (padded9(c.call) == call9) return &c;
  }
  return nullptr;
}

std::string DemoCorrespondents::lineFrom(const std::string& call, const TncSettings& settings,
                                         std::string_view text) const {
  return call + PATH + padded9(settings.myCall) + ":" + std::string(text);
}

void DemoCorrespondents::take(const TncSettings& settings, std::string_view info,
                              std::int64_t sentAt) {
  if (info.size() < 11 || info[9] != ':') return;
  Correspondent* to = find(info.substr(0, 9));
  if (to == nullptr) return;
  const std::string_view text = info.substr(10);
  if (startsWithUpper(text, "ACK") || startsWithUpper(text, "REJ")) {
    const std::size_t from = static_cast<std::size_t>(to - correspondents_.data());
    if (outgoing_.pending && outgoing_.from == from &&
        text.substr(3) == std::string(1, outgoing_.number)) {
      outgoing_.pending = false;
      nextMessageAt_ = sentAt + MESSAGE_INTERVAL_HUNDREDTHS;
    }
    return;
  }
  // The first copy of a message is lost on the way; every later one is answered.
  if (to->lastHeard != info) {
    to->lastHeard = std::string(info);
    to->copies = 0;
  }
  if (++to->copies < 2) return;
  const std::size_t n = text.size();
  const std::string number = n >= 2 && text[n - 2] == '{' ? std::string(1, text[n - 1]) : "";
  replies_.push_back({sentAt + ACK_DELAY_HUNDREDTHS, lineFrom(to->call, settings, "ack" + number)});
}

void DemoCorrespondents::startMessage(std::int64_t now) {
  number_ = number_ % 9 + 1;
  outgoing_.pending = true;
  outgoing_.from = nextText_ % correspondents_.size();
  outgoing_.number = static_cast<char>('0' + number_);
  outgoing_.text =
      std::string(MESSAGE_TEXTS[nextText_ % std::size(MESSAGE_TEXTS)]) + "{" + outgoing_.number;
  outgoing_.nextAt = now;
  outgoing_.periodHundredths = FIRST_RETRY_HUNDREDTHS;
  outgoing_.tries = 0;
  ++nextText_;
}

void DemoCorrespondents::listen(const TncSettings& settings, std::int64_t now,
                                std::vector<std::string>& heard) {
  if (correspondents_.empty()) return;
  if (!started_) {
    started_ = true;
    nextMessageAt_ = now + FIRST_MESSAGE_HUNDREDTHS;
  }
  while (!replies_.empty() && replies_.front().at <= now) {
    heard.push_back(std::move(replies_.front().line));
    replies_.pop_front();
  }
  // Until the station has told its TNC who it is, nobody writes to it.
  if (!outgoing_.pending && now >= nextMessageAt_ && settings.myCall != "NOCALL") startMessage(now);
  if (!outgoing_.pending || now < outgoing_.nextAt) return;
  heard.push_back(lineFrom(correspondents_[outgoing_.from].call, settings, outgoing_.text));
  outgoing_.periodHundredths = outgoing_.periodHundredths * 3 / 2 + 200;
  outgoing_.nextAt = now + outgoing_.periodHundredths;
  if (++outgoing_.tries < MESSAGE_TRIES) return;
  outgoing_.pending = false;
  nextMessageAt_ = now + MESSAGE_INTERVAL_HUNDREDTHS;
}

}  // namespace zeko
