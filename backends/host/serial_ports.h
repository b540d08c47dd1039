// The station's COM1: and COM2: on this host: each port name maps to a back end chosen on the
// command line (--com1 BACKEND, --com2 BACKEND). BACKEND is a device path ("/dev/ttyUSB0"),
// "tcp:HOST:PORT", "pty", "sim" (the built-in TNC), "mem" (an in-memory line the caller feeds
// and records), "none" (nothing attached: opening the port gives no channel), or the built-in TNC
// in front of a KISS TNC: "kiss:/dev/DEVICE" (on a serial device) or "kiss-tcp:HOST:PORT" (a
// software modem). For the sensor: "gpsd" or "gpsd:HOST:PORT" (a GPS served by gpsd), or a
// simulated sensor: "sim-gps", "sim-wx", "sim-df". For the TNC also "replay:FILE[@SPEED]", a
// recording played as the built-in TNC.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devices/memory_channel.h"
#include "devices/tapr_tnc.h"
#include "host/tcp_channel.h"
#include "platform/serial.h"

namespace zeko {

class HostChannel;

// The parts of a device text the host uses: "com2:4800,N,8,1,CS0,DS0,CD0" is port "COM2:"
// (upper-cased) at speed 4800. The speed is -1 when the text after the colon does not start
// with digits before its comma; the rest of the text is always 8N1 without handshake lines.
struct DeviceText {
  std::string port;
  int speed = -1;
};
DeviceText parseDeviceText(std::string_view deviceText);

constexpr const char* DEFAULT_COM1 = "/dev/ttyS0";
constexpr const char* DEFAULT_COM2 = "/dev/ttyS1";

class HostSerialPorts : public SerialPorts {
 public:
  // Opens the built-in TNC with the receive buffer's size in bytes.
  using SimulatorFactory = std::function<std::unique_ptr<SerialChannel>(int bufferBytes)>;
  // Makes the built-in TNC that talks KISS over `link`, with the receive buffer's size.
  // Opens the simulated sensor named ("sim-gps", "sim-wx", "sim-df") with the buffer's size.
  using SensorSimulatorFactory =
      std::function<std::unique_ptr<SerialChannel>(std::string_view kind, int bufferBytes)>;
  using KissTncFactory =
      std::function<std::shared_ptr<TaprTnc>(std::unique_ptr<SerialChannel> link, int bufferBytes)>;

  // Raises std::invalid_argument for a BACKEND of none of the forms above.
  explicit HostSerialPorts(std::string com1BackEnd = DEFAULT_COM1,
                           std::string com2BackEnd = DEFAULT_COM2);
  ~HostSerialPorts() override;

  void setSimulator(SimulatorFactory factory) { simulator_ = std::move(factory); }
  void setKissTnc(KissTncFactory factory) { kissTnc_ = std::move(factory); }
  void setSensorSimulator(SensorSimulatorFactory factory) { sensorSimulator_ = std::move(factory); }
  // The replay a "replay:" port plays, opened with the receive buffer's size.
  using ReplayFactory = std::function<std::shared_ptr<SerialChannel>(int bufferBytes)>;
  void setReplay(ReplayFactory factory) { replay_ = std::move(factory); }
  // Every channel the program opens on port 1 or 2 passes through `tap` (the recording).
  using Tap =
      std::function<std::unique_ptr<SerialChannel>(int port, std::unique_ptr<SerialChannel>)>;
  void setTap(Tap tap) { tap_ = std::move(tap); }
  // How often a device or TCP line that has gone away is opened again (5 seconds).
  void setReconnectInterval(std::chrono::milliseconds every) { reconnectEvery_ = every; }
  // How long a TCP connection may take to be made (5 seconds).
  void setConnectTimeout(std::chrono::milliseconds within) {
    connectTimeoutMs_ = static_cast<int>(within.count());
  }

  // Raises ZekoError 64 for a port other than COM1:/COM2: or a speed no serial port runs at,
  // and 57 when a missing built-in TNC is opened; "none" gives no channel, as no device
  // attached is what the operator asked for. A device or TCP line that cannot
  // be opened, or goes away later, reports 57 once at its next use and is opened again by
  // itself a reconnect interval after each failed attempt ended; a TCP connection is made in
  // the background, and until it is up the port has no bytes. A "mem" or "pty" port opened
  // again is the same line (the new buffer size applies), so a peer stays attached. A KISS
  // port is the built-in TNC in front of such a device or TCP line: the TNC stays (with its
  // settings) while the line goes and comes back, and opening the port again finds the same TNC.
  std::unique_ptr<SerialChannel> open(std::string_view deviceText, int receiveBufferBytes) override;

  // The in-memory line of port 1 or 2 whatever its BACKEND, made on first use: bytes fed before
  // the program opens the port wait for it.
  MemoryChannel& memoryChannel(int port);

  // For the front end's sleep: moves what has arrived into each open host channel's receive
  // buffer, as a serial driver does between the program's reads ...
  void pullInput();
  // ... and the descriptors to sleep on until more arrives.
  std::vector<int> waitFds() const;
  // Whether every port the program opened wakes a sleep on waitFds() when input comes. A memory
  // line, the built-in TNC and the simulated sensors make their bytes by the clock (or as a
  // test feeds them): once one was opened, a sleep must end at the next hundredth to see them.
  bool inputWakes() const;
  // Whether the program opened port 1 or 2 (whatever came of it).
  bool opened(int port) const;
  // Whether a device of the host (a serial device, a TCP line, a pseudo-terminal) is open.
  bool hostLineOpen() const;

 private:
  struct Port;
  std::unique_ptr<SerialChannel> openPort(Port& port, int number, const DeviceText& device,
                                          int receiveBufferBytes);
  std::shared_ptr<SerialChannel> openBackEnd(Port& port, const DeviceText& device,
                                             int receiveBufferBytes);
  std::shared_ptr<HostChannel> openHostLine(Port& port, std::string_view backEnd,
                                            const DeviceText& device, int receiveBufferBytes);
  // A KISS port's line is named in its failures as the port's back end (kiss-tcp:HOST:PORT).
  std::unique_ptr<SerialChannel> reconnecting(Port& port, std::string backEnd,
                                              const DeviceText& device, int receiveBufferBytes,
                                              bool kiss = false);

  std::vector<std::unique_ptr<Port>> ports_;
  SimulatorFactory simulator_;
  KissTncFactory kissTnc_;
  SensorSimulatorFactory sensorSimulator_;
  ReplayFactory replay_;
  Tap tap_;
  std::chrono::milliseconds reconnectEvery_{5000};
  int connectTimeoutMs_ = TCP_CONNECT_TIMEOUT_MS;
};

}  // namespace zeko
