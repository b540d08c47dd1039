// The dated logs' write.
#include "files/file_lines.h"

#include "console/error_trap.h"
#include "console/utilities.h"

namespace zeko {

bool logFileDue(const State& s) {
  return isOn(s.settings.fileSavingOn) || isOn(s.files.saveNow);
}

bool writeLogText(State& s, std::string_view label, const std::string& name,
                  std::string_view text) {
  // At the text position, as far as its row goes: a notice that came with a full track memory
  // may find the cursor anywhere, and must not wrap onto the status line or scroll the map.
  const Screen& screen = s.platform.screen;
  printAt(s, screen.cursorRow(), screen.cursorCol(), " | " + std::string(label) + "=" + name);
  s.files.saveNow = OFF;
  return underTrap(s, name, [&] { s.platform.files.append(name, text); });
}

}  // namespace zeko
