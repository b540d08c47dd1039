// The platform of a headless run: the screen, the simulated clock, the scripted keyboard and
// the speaker recorder, with the serial ports, files and random source it is given. COM1: and
// COM2: are in-memory lines the script feeds and reads, unless the command line gave a port
// another back end.
#pragma once

#include <functional>
#include <string>

#include "headless/recording_speaker.h"
#include "headless/script_keyboard.h"
#include "headless/simulated_clock.h"
#include "host/serial_ports.h"
#include "platform/platform.h"

namespace zeko {

struct HeadlessPlatform {
  // `com1InMemory` and `com2InMemory` say which ports of `ports` are "mem" lines. The clock
  // comes from outside because the built-in TNC, behind the ports, runs on it too.
  HeadlessPlatform(SimulatedClock& clock, Files& files, Random& random, HostSerialPorts& ports,
                   bool com1InMemory, bool com2InMemory);

  // The platform the program boots with.
  Platform bind(EventPump& pump, std::string commandLine);
  // The in-memory line of port 1 or 2. Raises std::runtime_error when that port has another
  // back end in this run.
  MemoryChannel& line(int port);

  Screen screen;
  SimulatedClock& clock;
  ScriptKeyboard keyboard;
  RecordingSpeaker speaker{clock};
  HostSerialPorts& ports;
  Files& files;
  Random& random;
  bool inMemory[2];
  // Given to the station as Platform's hooks of the same names.
  std::function<std::string_view()> sessionNote = [] { return std::string_view(); };
  std::function<std::string_view()> sessionMessage = [] { return std::string_view(); };
};

}  // namespace zeko
