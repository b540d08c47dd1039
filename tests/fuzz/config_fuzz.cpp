// Fuzzing the configuration reader: whatever a configuration file holds (truncated, junk in the
// number lines, lines of any length, control characters), reading it must not crash, and the
// station's own record stays exactly 80 columns wide. A file that exists is always read, unless
// it ends before it names the callsign and the TNC (then start-up asks the questions).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/config.h"
#include "platform/error.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeko::TestStation station;
  station.files.write("\\CFIG214.ZEK", std::string(reinterpret_cast<const char*>(data), size));
  const bool read = zeko::loadConfig(station.s);
  const auto failures = zeko::tableInvariantFailures(station.s);
  const bool endedEarly = station.s.frame.lastErrorNumber == zeko::ERR_INPUT_PAST_END;
  if (failures.empty() && station.s.tables.PositList[0].text().size() == 80 && (read || endedEarly))
    return 0;
  for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
  std::abort();
}
