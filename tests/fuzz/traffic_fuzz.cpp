// Fuzzing the demo-traffic reader: whatever a capture file holds, every line it takes keeps the
// promises of its form (times that do not decrease and lie within the loop, one monitor line
// without a line end each), freshening its report times keeps it one line, and two minutes of
// its replay through the built-in TNC, across midnight, add no line feed to what it prints.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devices/demo_traffic.h"
#include "devices/tnc_simulator.h"
#include "headless/simulated_clock.h"

namespace {

void failWith(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

bool holdsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zeko::ParsedTraffic parsed = zeko::parseDemoTraffic(text);
  const zeko::DemoTraffic& traffic = parsed.traffic;
  std::int64_t last = 0;
  const zeko::StampTime now{1996, 9, 14, 23, 59, 30};
  for (const zeko::TrafficLine& line : traffic.lines) {
    if (line.atHundredths < last) failWith("a time before the one above it");
    if (traffic.loopHundredths > 0 && line.atHundredths >= traffic.loopHundredths)
      failWith("a time past the loop");
    if (holdsLineEnd(line.text)) failWith("a monitor line with a line end in it");
    if (holdsLineEnd(zeko::freshenTimeStamps(line.text, now, zeko::shiftHours(now, 5))))
      failWith("a freshened line with a line end in it");
    last = line.atHundredths;
  }

  zeko::SimulatedClock clock;
  clock.set({1996, 9, 14}, (23 * 3600 + 59 * 60) * 100);
  auto tnc = zeko::openTncSimulator(clock, text, 2048, "N0ZEK");
  tnc->write("\x03\rEcho off\rAUTOLF off\rUN ZEKO via RELAY\rconv\r");
  tnc->read(tnc->bytesWaiting());
  // Two minutes of the replay, past midnight, a second at a time.
  std::string heard;
  for (int second = 0; second < 120; ++second) {
    clock.advance(100);
    heard += tnc->read(tnc->bytesWaiting());
  }
  if (heard.find('\n') != std::string::npos) failWith("a line feed from the TNC with AUTOLF off");
  return 0;
}
