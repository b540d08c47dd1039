// What the main loop keeps between two snapshots of the situation it hands to a viewer: when
// the last one went, what it held, and the catalogue's maps, read once.
#pragma once

#include <memory>
#include <vector>

#include "platform/situation.h"

namespace zeko {

struct SituationState {
  bool published = false;
  double lastLooked = 0;  // clock seconds of the last snapshot made, published or not
  // A pass came too soon after the last snapshot: the loop comes back when the next may go.
  bool checkPending = false;
  Situation last;
  std::shared_ptr<const std::vector<SituationMap>> maps;
};

}  // namespace zeko
