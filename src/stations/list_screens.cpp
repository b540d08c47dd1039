// The list screens: LATEST, POSITS, WHEN and ALL.
#include "stations/list_screens.h"

namespace zeko {

// The LATEST screen is drawn here once the list screens are built.
void showLatest(State&) {}

}  // namespace zeko
