// The services a back end gives the station: screen, keyboard, serial ports, clock, speaker,
// files, random source and command line, and the poll that every wait of the program calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/serial.h"
#include "platform/situation.h"
#include "platform/speaker.h"

namespace zeko {

// Called once per main-loop pass and inside every wait (a key, a line, a pause). The window
// back end presents the screen, pumps window events and sleeps until a byte, a key or the next
// hundredth is due; the headless back end advances simulated time by at most 0.01 s and lets
// its script act.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void poll() = 0;
  // The same, when nothing is due for `seconds`: a back end that can wait for a byte or a key
  // sleeps until then instead of waking every hundredth.
  virtual void pollIdle(double seconds) {
    (void)seconds;
    poll();
  }
  // Called between the lines of a burst, while the program works without waiting. The window
  // back end presents the screen and looks at its events (keys, the close request) when it has
  // not for a while, without sleeping; the headless back end lets time pass while a device of
  // the host feeds the burst, as it would on the air. Pumps that keep no time do nothing.
  virtual void busy() {}
};

struct Platform {
  Screen& screen;
  Keyboard& keyboard;
  SerialPorts& ports;
  Clock& clock;
  Speaker& speaker;
  Files& files;
  Random& random;
  EventPump& pump;
  std::string commandLine;
  // Where the fatal dump is copied, so that a crash in a window leaves a trace (stderr).
  std::function<void(std::string_view)> fatalLog = [](std::string_view) {};
  // Where the error trap says which device failed, how, and what the station does about it,
  // while row 1 shows only "I/O-glitch-", and why a file could not be saved or read (stderr).
  std::function<void(std::string_view)> deviceLog = [](std::string_view) {};
  // What the back end has to say about a recording or a replay of the session: a note of at
  // most 20 characters the timers line shows in place of the times to go (the replay's
  // progress, a recording that stopped), empty for none ...
  std::function<std::string_view()> sessionNote = [] { return std::string_view(); };
  // ... and a line for the status line, given once (a line the replay shows, why the
  // recording stopped), empty when there is none.
  std::function<std::string_view()> sessionMessage = [] { return std::string_view(); };
  // Memory the process can still have, in bytes, for the help page.
  std::function<double()> freeMemory = [] { return 0.0; };
  // Where the situation goes for a viewer outside the station (the web page); none without.
  SituationSink* situation = nullptr;
};

}  // namespace zeko
