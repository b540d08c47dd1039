// The dated logs' write.
#include "files/file_lines.h"

#include "console/error_trap.h"

namespace zeko {

bool logFileDue(const State& s) {
  return isOn(s.settings.fileSavingOn) || isOn(s.files.saveNow);
}

bool writeLogText(State& s, std::string_view label, const std::string& name,
                  std::string_view text) {
  s.platform.screen.print(" | " + std::string(label) + "=" + name);
  s.files.saveNow = OFF;
  return underTrap(s, name, [&] { s.platform.files.append(name, text); });
}

}  // namespace zeko
