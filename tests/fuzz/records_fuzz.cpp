// Fuzzing a heard text into every file: whatever bytes a text from the air holds (line feeds,
// ctrl-Z, any control byte, high bytes), heard as a status text, a position report, an object
// and a message, each record of the backup, the track history and the beacon log stays one line
// of its file, and the backup loads back on a new start to the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/backup.h"
#include "files/beacon_log.h"
#include "files/track_history.h"
#include "road/heard_lines.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace {

void failWith(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// Every control byte of the file is a carriage return followed by its line feed.
void checkRecordLines(const std::string& name, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 32 && code != 127) continue;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    failWith(name + " holds a control byte inside a line at " + std::to_string(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zeko::TestStation station;
  zeko::State& s = station.s;
  s.map.viewRange = 64;
  const std::string heard[] = {
      "W3ABC>ZEKO:>" + text,
      "W3ABD>ZEKO:!3858.24N/07628.51W>" + text,
      "W3ABE>ZEKO:@141130/3858.24N/07628.51W>090/010" + text,
      "W3ABF>ZEKO:BUOY" + text.substr(0, 5) + "*141130/3858.24N/07628.51W~" + text,
      "W3ABG>ZEKO:N0ZEK    :" + text + "{1",
      "W3ABH>ZEKO:" + text,
  };
  for (const std::string& line : heard) {
    station.tnc().feed(line + "\r\n");
    zeko::readPackets(s);
  }
  for (const std::string& failure : zeko::tableInvariantFailures(s)) failWith(failure);

  const std::string saved = zeko::backupFileText(s);
  checkRecordLines("the backup", saved);
  s.files.saveNow = zeko::ON;
  zeko::writeTrackHistory(s);
  s.files.saveNow = zeko::ON;
  zeko::writeBeaconLog(s);
  for (const char* pattern : {"*.HST", "*.LOG"})
    for (const std::string& name : station.files.list(pattern))
      checkRecordLines(name, station.files.read(name));

  zeko::TestStation restarted;
  restarted.files.write("BACKUP.BK", saved);
  zeko::loadBackup(restarted.s, "BACKUP.BK");
  if (zeko::backupFileText(restarted.s) != saved) failWith("the backup loads back different");
  return 0;
}
