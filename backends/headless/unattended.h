// The station running in real time without a window, until the process is told to end
// (SIGINT, SIGTERM or SIGHUP): no keys come, no sound is made, the serial lines and the clock are
// the host's. The end is a closed station: it saves its situation on the way out.
#pragma once

#include "host/serial_ports.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/speaker.h"

namespace zeko {

// From now on SIGINT, SIGTERM and SIGHUP ask the station to end instead of killing it.
void endOnSignals();
// Whether one of them came.
bool endRequested();

class NoKeyboard : public Keyboard {
 public:
  std::string inkey() override { return {}; }
};

class SilentSpeaker : public Speaker {
 public:
  void tone(double, double) override {}
  void beep() override {}
  bool hasRoom() override { return true; }
};

// Sleeps between passes until a byte arrives or something is due; once the end is asked for,
// ends the station as a closed window does.
class UnattendedPump : public EventPump {
 public:
  explicit UnattendedPump(HostSerialPorts& ports) : ports_(ports) {}
  void poll() override;
  void pollIdle(double seconds) override;
  void busy() override;

 private:
  HostSerialPorts& ports_;
};

}  // namespace zeko
