// Saving and reloading the whole situation, and the quit dialogue.
// Backups and the quit dialogue come here; until then the keys do nothing.
#include "files/backup.h"

namespace zeko {

void quitDialogue(State&) {}
void reloadBackup(State&) {}
void saveBackup(State&) {}
void loadBackup(State&) {}

}  // namespace zeko
