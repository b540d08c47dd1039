// The stop signals, noted for the window's poll.
#include "app/stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace zeko {

namespace {

volatile sig_atomic_t caught = 0;

void noteSignal(int signal) {
  if (caught == 0) caught = signal;
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a sleep the signal interrupts ends, and the poll after it sees the signal.
  action.sa_flags = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int stopSignal() {
  return caught;
}

const char* stopSignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace zeko
