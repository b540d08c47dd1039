// The dated logs' write.
#include "files/file_lines.h"

#include "core/error_trap.h"

namespace zeko {

void writeLogFile(State& s, std::string_view label, const std::string& name,
                  const std::string& text) {
  if (!isOn(s.settings.fileSavingOn) && !isOn(s.files.saveNow)) return;
  s.platform.screen.print(" | " + std::string(label) + "=" + name);
  s.files.saveNow = OFF;
  underTrap(s, name, [&] { s.platform.files.write(name, text); });
}

}  // namespace zeko
