// The display geometry all drawing shares, derived once from the video kind.
#include "state/state.h"

namespace zeko {

void Geometry::derive() {
  rowHeight = static_cast<int>(14 * rowScale + 0.5);
  ROW23_TOP = 22 * rowHeight;
  ROW24_TOP = 23 * rowHeight;
  ROW25_TOP = 24 * rowHeight;
  ROW24_BOTTOM = 24 * rowHeight - 1;
  ROW25_BOTTOM = 25 * rowHeight - 1;
  msgWindowBase = ROW23_TOP;
}

}  // namespace zeko
