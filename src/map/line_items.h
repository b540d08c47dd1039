// The items of one line of MAPLIST.map or of a map file: a number ends at a comma, a blank or
// the end of the line, a text at a comma; an item missing from the line reads as 0 or empty.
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

 private:
  TextFileReader reader_;
};

}  // namespace zeko
