// The error trap of the whole program: a serial glitch retries the step that failed, a file
// error is reported and the program goes on with the next step, anything else ends it with
// the diagnostic dump.
#pragma once

#include <functional>

#include "core/state.h"

namespace zeko {

// How often a step that keeps failing on a serial error is tried again in a row before the
// station reports it and goes on (the next pass tries again).
constexpr int SERIAL_RETRY_LIMIT = 5;

// Runs one step of the program under the general trap. Returns true when the step ran to its
// end, false when an error made the program go on with the next step.
bool underTrap(State& s, const std::function<void()>& step);

// The trap's decision for one error of the step: true to run the step again.
bool generalTrap(State& s, int errorNumber, int attempt);

// The fatal path: the dump on screen (and to the fatal log), the final prompt, the end.
[[noreturn]] void fatalError(State& s, int errorNumber);

}  // namespace zeko
