// Frames for the KISS tests, written the way a monitor line reads: a path entry ending in "*"
// has repeated the frame.
#pragma once

#include <string>
#include <vector>

#include "devices/kiss_frames.h"

namespace zeko {

inline UiFrame frame(const std::string& destination, const std::string& source,
                     const std::vector<std::string>& via, const std::string& info) {
  UiFrame f{*readAddress(destination), *readAddress(source), {}, info};
  for (const std::string& call : via) {
    bool repeated = call.ends_with("*");
    Ax25Address digipeater = *readAddress(repeated ? call.substr(0, call.size() - 1) : call);
    digipeater.repeated = repeated;
    f.via.push_back(digipeater);
  }
  return f;
}

// The frame as a KISS TNC passes it on the serial line.
inline std::string onAir(const UiFrame& f) {
  return kissFrame(encodeUiFrame(f));
}

}  // namespace zeko
