// Saving and reloading the whole situation, and the quit dialogue.
// Backups and the quit dialogue come here; until then the keys say they are not built yet.
#include "files/backup.h"

#include "core/not_built_yet.h"

namespace zeko {

void quitDialogue(State& s) {
  notBuiltYet(s, "quit dialogue");
}
void reloadBackup(State& s) {
  notBuiltYet(s, "reloading a backup");
}
void saveBackup(State& s) {
  notBuiltYet(s, "saving a backup");
}
void loadBackup(State& s) {
  notBuiltYet(s, "loading a backup");
}

}  // namespace zeko
