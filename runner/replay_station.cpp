// The station replaying a recording at max, start-up and main loop.
#include "runner/replay_station.h"

#include "console/utilities.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "host/font.h"

namespace zeko {

namespace {

// How often the end is looked for: every this many polls.
constexpr std::uint64_t END_CHECK_POLLS = 256;

}  // namespace

void ReplayStation::EndPump::poll() {
  // The count is stepped before the test, so finished() is asked at polls 256, 512 and so on.
  // Without a recording replay_ stays null and this pump never ends the run.
  if (replay_ && ++polls_ % END_CHECK_POLLS == 0 && replay_->finished()) throw ProgramExit{0};
}

ReplayStation::ReplayStation(const ParsedRecording* recording, const std::string& dataDirectory,
                             const std::string& rootDirectory)
    : files_(dataDirectory, rootDirectory),
      ports_(recording ? "replay:recording" : "mem", "none"),
      headless_(clock_, files_, random_, ports_, recording == nullptr, false),
      end_(replay_),
      pump_(end_, pace_, clock_, replay_),
      platform_(headless_.bind(pump_, "")) {
  // An hour is 360000 hundredths, so the clock starts at noon unless the recording brings its own
  // start.
  clock_.set({1996, 9, 14}, 12 * 360000);
  if (recording) {
    if (recording->startDate) clock_.set(*recording->startDate, recording->startHundredths);
    // The lambda holds the caller's pointer, so the recording must outlive the opening of COM1:. A
    // second opening reuses the SessionReplay made by the first.
    ports_.setReplay([this, recording](int bufferBytes) {
      if (!replay_) replay_ = std::make_unique<SessionReplay>(clock_, *recording, bufferBytes);
      return replay_->open(bufferBytes);
    });
  }
  loadScreenFonts(headless_.screen);
  state_ = std::make_unique<State>(platform_);
}

void ReplayStation::startUp() {
  startUpSequence(*state_);
}

void ReplayStation::runToEnd(const std::function<void(State&)>& afterPass) {
  State& s = *state_;
  try {
    for (;;) {
      mainLoopPass(s);
      // A ProgramExit thrown inside a pass skips this call for that pass.
      if (afterPass) afterPass(s);
      pollPlatformUntil(s, mainLoopNextDue(s));
    }
  } catch (const ProgramExit&) {
  }
}

}  // namespace zeko
