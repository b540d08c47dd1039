// The headless runner: drives the station with a script in simulated time. Before `boot` the
// script's commands run one after the other; after it the runner acts from inside the
// station's polls, so the commands between two `run` commands all happen at one instant, even
// while the station waits inside a prompt, and each poll lets at most one hundredth pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "frame/startup.h"
#include "headless/headless_platform.h"
#include "headless/script.h"
#include "platform/platform.h"

namespace zeko {

// The text grid as 25 lines of exactly 80 characters, in UTF-8.
std::string screenText(const Screen& screen);

class ScriptRunner : public EventPump {
 public:
  // What `boot` runs: the station's start-up and main loop.
  using Program = std::function<void(State&)>;

  ScriptRunner(Script script, HeadlessPlatform& platform, std::ostream& out,
               Program program = startUp);

  // Runs the whole script and prints "N passed, N failed"; returns the exit status: 1 when an
  // expectation failed, else the status the program ended with by itself, else 0.
  int run();
  void poll() override;
  // While a device of the host (a serial line, TCP, a pseudo-terminal) feeds a burst, time
  // passes as at a poll, as it would on the air; bytes fed by the script still all arrive at
  // one instant.
  void busy() override;

  // Called before each hundredth the runner lets pass (a replay's pace waits there).
  void setPace(std::function<void()> pace) { pace_ = std::move(pace); }
  // The station booted and running, or nullptr.
  const State* station() const { return station_; }

  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  void boot(const Command& c);
  // Runs the commands of the instant now reached, up to the next `run`; ends the program at
  // the end of the script or at `quit`.
  void runInstant();
  void execute(const Command& c);
  void expect(const Command& c, bool ok, const std::string& expected, const std::string& actual);
  void checkFile(const Command& c);
  // expect-sent and expect-not-sent on port 1 or 2: the text is looked for in what the port
  // sent after the last text an expect-sent matched there.
  void checkSent(const Command& c, int port, bool wanted);

  Script script_;
  HeadlessPlatform& platform_;
  Program program_;
  std::ostream& out_;
  std::size_t next_ = 0;
  bool running_ = false;        // the program has booted and not ended
  bool endedByScript_ = false;  // the ProgramExit in flight is the runner's own
  std::int64_t target_ = 0;     // absolute hundredths the current `run` lets time pass to
  std::size_t sentConsumed_[2] = {0, 0};
  int passed_ = 0;
  int failed_ = 0;
  int programStatus_ = 0;
  std::function<void()> pace_;
  const State* station_ = nullptr;
};

}  // namespace zeko
