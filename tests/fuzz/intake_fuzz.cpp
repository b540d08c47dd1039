// Fuzzing the TNC line intake: whatever bytes arrive on channel 1, read the way the main loop
// reads them, nothing may crash or write outside a table (the sanitizers watch), and every
// table invariant must hold afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/air_input.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeko::TestStation station;
  zeko::hearAirInput(station, std::string_view(reinterpret_cast<const char*>(data), size));
  const auto failures = zeko::tableInvariantFailures(station.s);
  if (failures.empty()) return 0;
  for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
  std::abort();
}
