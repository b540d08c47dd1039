// The unattended station's pacing and its end on a signal.
#include "headless/unattended.h"

#include <csignal>

#include "headless/real_time.h"
#include "platform/error.h"

namespace zeko {

namespace {

volatile std::sig_atomic_t endSignal = 0;

void askToEnd(int signal) {
  endSignal = signal;
}

void endIfAsked() {
  if (endRequested()) throw ProgramExit{0, true};
}

}  // namespace

void endOnSignals() {
  struct sigaction action {};
  action.sa_handler = askToEnd;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the signal wakes the sleep between passes at once.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // The terminal or ssh session that started it closing ends it the same way.
  sigaction(SIGHUP, &action, nullptr);
}

bool endRequested() {
  return endSignal != 0;
}

void UnattendedPump::poll() {
  endIfAsked();
  sleepUntilDue(ports_, 0);
  endIfAsked();
}

void UnattendedPump::pollIdle(double seconds) {
  endIfAsked();
  sleepUntilDue(ports_, seconds);
  endIfAsked();
}

void UnattendedPump::busy() {
  endIfAsked();
}

}  // namespace zeko
