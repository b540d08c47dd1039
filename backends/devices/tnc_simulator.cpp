// The demo radio: the capture in a loop, the digipeater that repeats the own packets, and the
// answers of the capture's stations to a net query.
#include "devices/tnc_simulator.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zeko {

namespace {

// The first digipeater repeats an own packet this long after the TNC sent it.
constexpr std::int64_t DIGI_DELAY_HUNDREDTHS = 200;
// A station that hears a net query answers 10 s plus up to 119 whole seconds later.
constexpr std::int64_t QUERY_ANSWER_MIN_HUNDREDTHS = 1000;
constexpr int QUERY_ANSWER_SPREAD_SECONDS = 120;
constexpr std::string_view NET_QUERY = "?ZEKO?";

std::string_view infoField(std::string_view line) {
  std::size_t source = line.find('>');
  std::size_t headerEnd = source == std::string_view::npos ? source : line.find(':', source);
  return headerEnd == std::string_view::npos ? std::string_view{} : line.substr(headerEnd + 1);
}

bool isObject(std::string_view info) {
  return info.size() > 9 && info[9] == '*';
}

// A report that places its station: time-stamped or plain position, grid square, GPS fix.
bool isPositionReport(std::string_view info) {
  return !info.empty() && std::string_view("@z!=/[$").find(info.front()) != std::string_view::npos;
}

// The line each station (and each object) would send again when asked: its last one.
std::vector<std::string> queryAnswers(const DemoTraffic& traffic) {
  std::map<std::string, std::size_t> latest;
  std::vector<std::string> answers;
  for (const TrafficLine& line : traffic.lines) {
    std::string_view info = infoField(line.text);
    std::string key = line.text.substr(0, line.text.find('>'));
    if (isObject(info)) {
      key += "*" + std::string(info.substr(0, 9));
    } else if (!isPositionReport(info)) {
      continue;
    }
    auto [at, added] = latest.try_emplace(key, answers.size());
    if (added) {
      answers.push_back(line.text);
    } else {
      answers[at->second] = line.text;
    }
  }
  return answers;
}

bool isNetQuery(std::string_view info) {
  if (info.size() < NET_QUERY.size()) return false;
  for (std::size_t i = 0; i < NET_QUERY.size(); ++i) {
    char c = info[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != NET_QUERY[i]) return false;
  }
  return true;
}

}  // namespace

DemoRadio::DemoRadio(Clock& clock, DemoTraffic traffic, int zuluOffsetHours, std::uint32_t seed)
    : answers_(queryAnswers(traffic)),
      correspondents_(traffic.correspondents),
      replay_(std::move(traffic), clock, zuluOffsetHours),
      random_(seed) {}

void DemoRadio::listen(const TncSettings& settings, std::int64_t now,
                       std::vector<std::string>& heard) {
  for (std::string& line : replay_.takeDue()) heard.push_back(std::move(line));
  correspondents_.listen(settings, now, heard);
  while (!later_.empty() && later_.front().at <= now) {
    HeardLater& packet = later_.front();
    heard.push_back(packet.freshen ? replay_.freshen(packet.line) : std::move(packet.line));
    later_.pop_front();
  }
}

// A packet is heard again only when a digipeater repeats it, with the first digipeater of the
// path marked as the one it was heard from. The capture's stations hear a net query directly
// and each answers with its position a little later, at its own moment.
void DemoRadio::send(const TncSettings& settings, std::string_view destination,
                     std::string_view info, std::int64_t sentAt) {
  if (!settings.unprotoVia.empty()) {
    std::string header = settings.myCall + ">" + std::string(destination);
    for (std::size_t i = 0; i < settings.unprotoVia.size(); ++i) {
      header += "," + settings.unprotoVia[i] + (i == 0 ? "*" : "");
    }
    hearAt({sentAt + DIGI_DELAY_HUNDREDTHS, header + ":" + std::string(info), false});
  }
  correspondents_.take(settings, info, sentAt);
  if (!isNetQuery(info)) return;
  std::uniform_int_distribution<int> spread(0, QUERY_ANSWER_SPREAD_SECONDS - 1);
  for (const std::string& answer : answers_) {
    hearAt({sentAt + QUERY_ANSWER_MIN_HUNDREDTHS + spread(random_) * 100LL, answer, true});
  }
}

void DemoRadio::hearAt(HeardLater packet) {
  auto later = std::upper_bound(later_.begin(), later_.end(), packet.at,
                                [](std::int64_t at, const HeardLater& p) { return at < p.at; });
  later_.insert(later, std::move(packet));
}

TncSimulator::TncSimulator(Clock& clock, DemoTraffic traffic, int bufferBytes,
                           std::string_view myCall, int zuluOffsetHours)
    : TaprTnc(clock,
              std::make_unique<DemoRadio>(clock, std::move(traffic), zuluOffsetHours,
                                          static_cast<std::uint32_t>(clock.hundredths())),
              bufferBytes, myCall) {}

std::unique_ptr<SerialChannel> openTncSimulator(Clock& clock, std::string_view captureText,
                                                int bufferBytes, std::string_view myCall,
                                                int zuluOffsetHours) {
  return std::make_unique<TncSimulator>(clock, parseDemoTraffic(captureText).traffic, bufferBytes,
                                        myCall, zuluOffsetHours);
}

}  // namespace zeko
