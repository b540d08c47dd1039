// The items of one line of MAPLIST.map or of a map file: a number ends at a comma, a blank or
// the end of the line, a text at a comma; an item missing from the line reads as 0 or empty.
// Text where a number should stand reads as 0 too, and marks the line damaged.
#pragma once

#include <string>
#include <utility>

#include "core/text_file.h"
#include "platform/error.h"

namespace zeko {

class LineItems {
 public:
  explicit LineItems(std::string line) : reader_(std::move(line)) {}

  double number() {
    damaged_ = damaged_ || !reader_.numberFollows();
    try {
      return reader_.inputNumber();
    } catch (const ZekoError&) {
      return 0;
    }
  }
  std::string text() {
    try {
      return reader_.inputField();
    } catch (const ZekoError&) {
      return {};
    }
  }
  bool damaged() const { return damaged_; }

 private:
  TextFileReader reader_;
  bool damaged_ = false;
};

}  // namespace zeko
