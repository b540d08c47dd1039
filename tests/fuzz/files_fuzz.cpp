// Fuzzing the backup and track-history readers: whatever a file holds (cut short, counts larger
// than the tables, junk numbers, lines of any length, control characters), loading it as a
// backup leaves sound tables; with the same bytes heard on the air on top, they save and load
// back to the same file; and replaying it as a track history ends without a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/backup.h"
#include "files/track_history.h"
#include "support/air_input.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace {

void failWith(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

void checkTables(const zeko::State& s) {
  for (const std::string& failure : zeko::tableInvariantFailures(s)) failWith(failure);
}

void type(zeko::TestStation& station, const std::string& text) {
  for (char c : text) station.keyboard.press(std::string(1, c));
  station.keyboard.press("\r");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  zeko::TestStation station;
  // A running station always has a view range.
  station.s.map.viewRange = 64;
  station.files.write("FUZZ.BK", file);
  zeko::loadBackup(station.s, "FUZZ.BK");
  checkTables(station.s);
  // The same bytes heard on the air as well: the tables carry whatever a text from the air can
  // hold, and still save and load back to the same file.
  zeko::hearAirInput(station, file);
  checkTables(station.s);
  const std::string saved = zeko::backupFileText(station.s);
  zeko::TestStation again;
  again.files.write("SAVED.BK", saved);
  zeko::loadBackup(again.s, "SAVED.BK");
  if (zeko::backupFileText(again.s) != saved) failWith("a saved backup loads back different");

  zeko::TestStation replay;
  replay.files.write("FUZZ.HST", file);
  replay.keyboard.press("F");
  type(replay, "FUZZ");
  type(replay, "");
  // Fast, so that a long file replays in little simulated time.
  replay.keyboard.press("F");
  zeko::replayTracks(replay.s);
  checkTables(replay.s);
  return 0;
}
