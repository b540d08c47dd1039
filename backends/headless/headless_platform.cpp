// The platform of a headless run.
#include "headless/headless_platform.h"

#include <stdexcept>

namespace zeko {

HeadlessPlatform::HeadlessPlatform(SimulatedClock& clock, Files& files, Random& random,
                                   HostSerialPorts& ports, bool com1InMemory, bool com2InMemory)
    : clock(clock),
      ports(ports),
      files(files),
      random(random),
      inMemory{com1InMemory, com2InMemory} {}

// The screen, keyboard and speaker are this object's own members and the rest are the references
// it was given. The two hooks are assigned after the braces, from whatever the fields hold at this
// call.
Platform HeadlessPlatform::bind(EventPump& pump, std::string commandLine) {
  Platform platform{
      screen, keyboard, ports, clock, speaker, files, random, pump, std::move(commandLine)};
  platform.sessionNote = sessionNote;
  platform.sessionMessage = sessionMessage;
  return platform;
}

MemoryChannel& HeadlessPlatform::line(int port) {
  // Ports count from 1 and the array from 0, so `port` must be 1 or 2. The check comes before the
  // ports are asked for the line.
  if (!inMemory[port - 1]) {
    const std::string n = std::to_string(port);
    throw std::runtime_error("COM" + n + ": is not an in-memory line in this run (--com" + n +
                             " gave it another back end)");
  }
  return ports.memoryChannel(port);
}

}  // namespace zeko
