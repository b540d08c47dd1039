// The station tables. (Being built.)
#pragma once

namespace zeko {

struct Tables {
  int positIndex = -1;
  int alarmIndex = -1;
  int trackedIndex = -1;
  int hooked = 0;
};

}  // namespace zeko
