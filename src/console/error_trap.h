// The error trap of the whole program: a serial glitch retries the step that failed, a file
// error is reported and the program goes on with the next step, anything else ends it with
// the diagnostic dump.
#pragma once

#include <functional>
#include <string_view>

#include "state/state.h"

namespace zeko {

// How often a step that keeps failing on a serial error is tried again in a row before the
// station reports it and goes on (the next pass tries again).
constexpr int SERIAL_RETRY_LIMIT = 5;

// The work file name of the steps that read or write no file of their own: the main loop's
// passes (the communications work) and the serial and drawing steps of the start-up.
constexpr const char* COMM_FILE_NAME = "COMM";

// Runs one step of the program under the general trap. `fileName` is the file the step works
// on, the name a file error reports. Returns true when the step ran to its end, false when an
// error made the program go on with the next step.
bool underTrap(State& s, std::string_view fileName, const std::function<void()>& step);

// What the trap does with an error: run the step again, go on with the next step, or end the
// program through the dump.
enum class TrapAction { RETRY, GO_ON, FATAL };

struct TrapDecision {
  TrapAction action;
  bool tones;                   // 800 Hz then 400 Hz
  std::string_view notice;      // printed at row 1, column 60; "" for none
  std::string_view fileSuffix;  // after the work file name, then a line end; "" for none
};

// The trap's rule for error `errorNumber` on the step's try `attempt` (0 for the first):
// serial errors are retried up to the bound, silently for an overflow while a GPS is
// configured; file errors sound the tones and name the file; input past the end only sounds
// them; anything else is fatal.
TrapDecision trapDecision(int errorNumber, int attempt, bool gpsConfigured);

// The trap acting on its decision for one error of the step working on `fileName`: true to
// run it again.
bool generalTrap(State& s, std::string_view fileName, int errorNumber, int attempt);

// The fatal path: the dump on screen (and to the fatal log), the final prompt, the end.
[[noreturn]] void fatalError(State& s, int errorNumber);

}  // namespace zeko
