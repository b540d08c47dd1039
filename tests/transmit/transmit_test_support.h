// A station for the transmit tests whose TNC answers like a TAPR-2 TNC does in command mode:
// "cmd:" after control-C and after every command line, nothing in converse mode.
#pragma once

#include <set>
#include <string>

#include "core/text.h"
#include "support/test_station.h"

namespace zeko {

class AnsweringTnc {
 public:
  // Answers from the next poll on; `answering` false leaves the line silent.
  explicit AnsweringTnc(TestStation& station) : station_(station) {
    station_.pump.onPoll = [this] { answer(); };
  }
  bool answering = true;
  // The notices seen from column 60 of row 1 at every poll, trailing blanks removed.
  std::set<std::string> row1Seen;

 private:
  void answer() {
    row1Seen.insert(rtrim(mid(station_.screen.rowText(1), 60)));
    const std::string& sent = station_.tnc().sent();
    for (; seen_ < sent.size(); ++seen_) {
      const char c = sent[seen_];
      if (c == '\x03') {
        command_ = true;
        line_.clear();
        if (answering) station_.tnc().feed("cmd:\r");
      } else if (c == '\r') {
        if (line_ == "conv" || line_ == "CONV" || line_ == "K") {
          command_ = false;
        } else if (command_ && answering) {
          station_.tnc().feed("cmd:\r");
        }
        line_.clear();
      } else {
        line_ += c;
      }
    }
  }

  TestStation& station_;
  std::size_t seen_ = 0;
  bool command_ = false;
  std::string line_;
};

}  // namespace zeko
