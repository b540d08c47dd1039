// Saving and reloading the whole situation, and the quit dialogue.
#pragma once

#include "core/state.h"

namespace zeko {

void quitDialogue(State& s);
void reloadBackup(State& s);
void saveBackup(State& s);
void loadBackup(State& s);

}  // namespace zeko
