// Saving and reloading the whole situation, and the quit dialogue.
#pragma once

#include "core/state.h"

namespace zeko {

void quitDialogue(State& s);
void reloadBackup(State& s);
void saveBackup(State& s);
// Alt-L: BACKUP.BK without questions; a file error is reported by that name.
void loadBackup(State& s);

}  // namespace zeko
