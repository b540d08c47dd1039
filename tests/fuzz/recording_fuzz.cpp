// Fuzzing the reading of a session recording: whatever a file holds, nothing may crash or
// overrun (the sanitizers watch); every byte comes back from its written form; the entries
// keep their file order with times that never fall below the session's start; and a replay
// of what was read delivers exactly the heard bytes, each line with its CR, in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devices/session_recording.h"
#include "devices/session_replay.h"
#include "headless/simulated_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (zeko::unescapeRecorded(zeko::escapeRecorded(text)) != std::string(text)) std::abort();

  zeko::ParsedRecording parsed = zeko::parseRecording(text);
  if (!parsed.isRecording && !parsed.entries.empty()) std::abort();
  std::string heard;
  for (const zeko::RecordedEntry& e : parsed.entries) {
    if (e.atHundredths < 0 || e.atHundredths > parsed.lengthHundredths) std::abort();
    if (e.kind == zeko::RecordedKind::HEARD) heard += e.bytes + "\r";
    if (e.kind == zeko::RecordedKind::CUT) heard += e.bytes;
  }
  if (!parsed.isRecording || parsed.lengthHundredths > 1'000'000) return 0;

  zeko::SimulatedClock clock;
  if (parsed.startDate) clock.set(*parsed.startDate, parsed.startHundredths);
  zeko::SessionReplay replay(clock, std::move(parsed), 256);
  auto line = replay.open(256);
  std::string delivered;
  for (int step = 0; step < 100000 && !replay.finished(); ++step) {
    clock.advance(100);
    while (const int waiting = line->bytesWaiting()) line->readAppend(delivered, waiting);
  }
  while (const int waiting = line->bytesWaiting()) line->readAppend(delivered, waiting);
  if (delivered != heard) std::abort();
  return 0;
}
