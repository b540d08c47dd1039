// The help pages (H or ?, cycling through four pages) and the information page (I).
#pragma once

#include "state/state.h"

namespace zeko {

// The page after the current one: 1, 2, 3, the information page, then 1 again.
void showHelpPage(State& s);
void showInformationPage(State& s);

}  // namespace zeko
