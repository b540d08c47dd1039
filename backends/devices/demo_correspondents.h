// The demo stations that take part in messages: they acknowledge what the station sends them,
// as a real station would (the first copy is lost on the way, so the retry shows), and now and
// then one of them sends a message to the station's own callsign, repeated until acknowledged.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "devices/tapr_tnc.h"

namespace zeko {

class DemoCorrespondents {
 public:
  explicit DemoCorrespondents(std::vector<std::string> calls);

  // A packet the TNC sent at `sentAt` with this information field.
  void take(const TncSettings& settings, std::string_view info, std::int64_t sentAt);
  // What the correspondents have sent by `now`, as monitor lines.
  void listen(const TncSettings& settings, std::int64_t now, std::vector<std::string>& heard);

 private:
  struct Correspondent {
    std::string call;
    std::string lastHeard;  // the last message the station sent it
    int copies = 0;         // how many times it came
  };
  struct Reply {
    std::int64_t at;
    std::string line;
  };
  // The message one of them is sending the station, until its acknowledgement is heard.
  struct Outgoing {
    bool pending = false;
    std::size_t from = 0;
    std::string text;  // with "{" and its number
    char number = '0';
    std::int64_t nextAt = 0;
    std::int64_t periodHundredths = 0;
    int tries = 0;
  };

  Correspondent* find(std::string_view call9);
  std::string lineFrom(const std::string& call, const TncSettings& settings,
                       std::string_view text) const;
  void startMessage(std::int64_t now);

  std::vector<Correspondent> correspondents_;
  std::deque<Reply> replies_;
  Outgoing outgoing_;
  bool started_ = false;
  std::int64_t nextMessageAt_ = 0;
  std::size_t nextText_ = 0;
  int number_ = 0;
};

}  // namespace zeko
