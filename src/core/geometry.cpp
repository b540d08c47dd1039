// The display geometry every drawing Part shares, derived once from the video kind.
#include "core/state.h"

namespace zeko {

void Geometry::derive() {
  rowHeight = static_cast<int>(14 * rowScale + 0.5);
  ROW23_TOP = 22 * rowHeight;
  ROW24_TOP = 23 * rowHeight;
  ROW25_TOP = 24 * rowHeight;
  ROW24_BOTTOM = 24 * rowHeight - 1;
  ROW25_BOTTOM = 25 * rowHeight - 1;
  rows2 = 2 * rowHeight;
  rows3 = 3 * rowHeight;
  rows4 = 4 * rowHeight;
  rows5 = 5 * rowHeight;
  rows3Plus4 = 3 * rowHeight + 4;
  rows18 = 18 * rowHeight;
  rows19 = 19 * rowHeight;
  rows21 = 21 * rowHeight;
  msgWindowBase = ROW23_TOP;
}

}  // namespace zeko
