// Arbitrary bytes heard from the TNC, fed to a station the way the main loop reads them.
#include "support/air_input.h"

#include <cstdint>
#include <string>

#include "core/text.h"
#include "road/heard_lines.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// Each of the low four bits sets its field both ways, so no value is left over from the station's
// earlier state.
void setSwitches(State& s, std::uint8_t flags) {
  s.settings.beaconsOnly = flags & 1 ? ON : OFF;
  s.intake.viewOn = flags & 2 ? ON : OFF;
  s.sensors.spmOn = flags & 4 ? ON : OFF;
  s.frame.currentScreen = flags & 8 ? ScreenKind::Latest : ScreenKind::Map;
}

// Every further station drops the oldest one.
void fillTables(State& s) {
  // Starts at 1 because the TestStation constructor already put the station's own call in entry 0.
  for (int i = 1; i < LATEST_CAPACITY; ++i) addLatest(s, padTo("FILL" + std::to_string(i), 10));
  for (int i = 1; i < POSIT_CAPACITY; ++i) addPosit(s, padTo("FILL" + std::to_string(i), 10));
  s.tables.alarmIndex = 1;
  s.tables.trackedIndex = POSIT_CAPACITY - 1;
}

}  // namespace

void hearAirInput(TestStation& station, std::string_view input) {
  if (input.empty()) return;
  State& s = station.s;
  const auto flags = static_cast<std::uint8_t>(input[0]);
  setSwitches(s, flags);
  if (flags & 16) fillTables(s);
  // Between 1 and 225, so the loop below moves on at every step: flags 0x40 give 1 + 2 * 32 = 65.
  const std::size_t piece = 1 + (flags >> 5) * 32;
  const std::string_view bytes = input.substr(1);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    station.tnc().feed(bytes.substr(at, piece));
    if (station.tnc().bytesWaiting() > 9) readPackets(s);
  }
  // Ten line ends exceed the 9 byte threshold by themselves. Four passes bound the loop even if
  // the line buffer never empties.
  for (int pass = 0; pass < 4 && !s.intake.tncBuffer.empty(); ++pass) {
    station.tnc().feed(std::string(10, '\r'));
    readPackets(s);
  }
}

}  // namespace zeko
