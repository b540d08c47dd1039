// Working values of the TNC line intake and the report decoders.
#pragma once

#include <string>

namespace zeko {

struct IntakeState {
  std::string tncLine;  // the current work line
  int viewOn = 0;
  int latestIndex = -1;
  int headerEnd = 0;
};

}  // namespace zeko
