// COM1: and COM2: mapped to their back ends. The program owns what open() hands it; the ports
// keep a weak hold on the host channels for the front end's sleep, and keep the in-memory and
// pseudo-terminal lines for the whole run so that opening a port again finds the same line.
#include "host/serial_ports.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <type_traits>

#include "devices/kiss_tnc.h"
#include "host/gpsd_channel.h"
#include "host/pty_channel.h"
#include "host/serial_device.h"
#include "host/tcp_channel.h"
#include "platform/error.h"
#include "platform/plain_text.h"

namespace zeko {
namespace {

constexpr std::string_view TCP_PREFIX = "tcp:";
constexpr std::string_view KISS_PREFIX = "kiss:";
constexpr std::string_view KISS_TCP_PREFIX = "kiss-tcp:";
constexpr std::string_view REPLAY_PREFIX = "replay:";

// What the program holds: one handle on a line the ports may share.
class SharedChannel : public SerialChannel {
 public:
  explicit SharedChannel(std::shared_ptr<SerialChannel> line) : line_(std::move(line)) {}
  int bytesWaiting() override { return line_->bytesWaiting(); }
  std::string read(int n) override { return line_->read(n); }
  void readAppend(std::string& into, int n) override { line_->readAppend(into, n); }
  void write(std::string_view text) override { line_->write(text); }

 private:
  std::shared_ptr<SerialChannel> line_;
};

// A serial device or a TCP line, which may go away (an adapter unplugged, a TNC switched off,
// a network peer gone) and come back: it is reported once, with error 57, when it goes or when
// its first opening fails; then, while it is away, nothing arrives, writing fails with error 57
// and it is opened again `retry` after each failed attempt ended, so the station picks it up by
// itself. A connection still being made is no line yet: nothing arrives on it.
class ReconnectingChannel : public SerialChannel {
 public:
  using Opener = std::function<std::shared_ptr<SerialChannel>()>;
  // The line's failures name it `line` ("tcp:HOST:PORT"); they say `shown` instead, the back
  // end the operator gave ("kiss-tcp:HOST:PORT"), when not empty.
  ReconnectingChannel(Opener open, std::chrono::milliseconds retry, std::string line = {},
                      std::string shown = {})
      : open_(std::move(open)),
        retry_(retry),
        lineName_(std::move(line)),
        shown_(std::move(shown)) {
    reconnect();
  }
  int bytesWaiting() override {
    if (!connected()) return 0;
    return guarded([&] { return line_->bytesWaiting(); });
  }
  std::string read(int n) override {
    if (!connected()) return {};
    return guarded([&] { return line_->read(n); });
  }
  void write(std::string_view text) override {
    if (!connected()) throw ZekoError(ERR_DEVICE_IO, away_);
    guarded([&] {
      line_->write(text);
      return 0;
    });
  }
  int upCount() override {
    progress();
    return ups_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  // Opens the line again when a retry is due, and sees whether a line being opened is up.
  void progress() {
    if (!line_ && Clock::now() - lastTry_ >= retry_) reconnect();
    if (!line_ || up_) return;
    try {
      if (line_->upCount() > 0) {
        up_ = true;
        ++ups_;
        reportPending_ = false;
      }
    } catch (const ZekoError& e) {
      attemptFailed(e.what());
    }
  }
  // Up now, or after a reconnection that was due; otherwise the first failure is reported once.
  bool connected() {
    progress();
    if (up_) return true;
    if (!line_ && reportPending_) {
      reportPending_ = false;
      throw ZekoError(ERR_DEVICE_IO, away_);
    }
    return false;
  }
  void reconnect() {
    lastTry_ = Clock::now();
    try {
      line_ = open_();
    } catch (const ZekoError& e) {
      attemptFailed(e.what());
    }
  }
  void attemptFailed(const std::string& why) {
    line_.reset();
    lastTry_ = Clock::now();
    away_ = shownAs(why) + "; the station goes on without it, trying again every " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(retry_).count()) + " s";
  }
  std::string shownAs(std::string why) const {
    const std::size_t at = shown_.empty() ? std::string::npos : why.find(lineName_);
    if (at != std::string::npos) why.replace(at, lineName_.size(), shown_);
    return why;
  }
  template <typename Operation>
  std::invoke_result_t<Operation> guarded(Operation operation) {
    try {
      return operation();
    } catch (const ZekoError& e) {
      if (e.number() == ERR_DEVICE_IO) {
        // This error is the one report of the loss, saying what the station does about it.
        up_ = false;
        reportPending_ = false;
        attemptFailed(e.what());
        throw ZekoError(ERR_DEVICE_IO, away_);
      }
      throw;
    }
  }

  Opener open_;
  std::chrono::milliseconds retry_;
  std::string lineName_, shown_;
  std::shared_ptr<SerialChannel> line_;
  bool up_ = false;
  int ups_ = 0;
  Clock::time_point lastTry_;
  // The first opening's failure is still to be reported.
  bool reportPending_ = true;
  std::string away_ = "not connected yet";
};

bool isSimulatedSensor(std::string_view backEnd) {
  return backEnd == "sim-gps" || backEnd == "sim-wx" || backEnd == "sim-df";
}

bool isKeyword(std::string_view backEnd) {
  return backEnd == "pty" || backEnd == "sim" || backEnd == "mem" || backEnd == "none" ||
         isSimulatedSensor(backEnd);
}

bool hasPrefix(std::string_view backEnd, std::string_view prefix) {
  return backEnd.starts_with(prefix) && backEnd.size() > prefix.size();
}

// The device or TCP line under a KISS port ("/dev/ttyUSB0", "tcp:HOST:PORT"); empty for a
// port that is no KISS port.
std::string kissLine(std::string_view backEnd) {
  if (hasPrefix(backEnd, KISS_TCP_PREFIX)) {
    return std::string(TCP_PREFIX) + std::string(backEnd.substr(KISS_TCP_PREFIX.size()));
  }
  if (hasPrefix(backEnd, KISS_PREFIX) && backEnd[KISS_PREFIX.size()] == '/') {
    return std::string(backEnd.substr(KISS_PREFIX.size()));
  }
  return {};
}

void checkBackEnd(std::string_view port, std::string_view backEnd) {
  bool device = !backEnd.empty() && backEnd.front() == '/';
  if (isKeyword(backEnd) || hasPrefix(backEnd, TCP_PREFIX) || hasPrefix(backEnd, REPLAY_PREFIX) ||
      device || !kissLine(backEnd).empty() || !gpsdAddress(backEnd).empty())
    return;
  throw std::invalid_argument(std::string(port) + " \"" + std::string(backEnd) +
                              "\" is none of /dev/DEVICE, tcp:HOST:PORT, pty, sim, mem, none, " +
                              "kiss:/dev/DEVICE, kiss-tcp:HOST:PORT, gpsd, gpsd:HOST:PORT, " +
                              "sim-gps, sim-wx, sim-df, replay:FILE");
}

}  // namespace

struct HostSerialPorts::Port {
  std::string name;
  std::string backEnd;
  std::shared_ptr<MemoryChannel> memory;
  std::shared_ptr<PtyChannel> pty;
  std::shared_ptr<TaprTnc> kissTnc;
  std::vector<std::weak_ptr<HostChannel>> opened;
  bool servedInside = false;  // a memory line, the built-in TNC or a simulated sensor was opened
  bool everOpened = false;    // the program opened the port
};

DeviceText parseDeviceText(std::string_view deviceText) {
  DeviceText device;
  std::size_t colon = deviceText.find(':');
  if (colon == std::string_view::npos) {
    device.port = upper(deviceText);
    return device;
  }
  device.port = upper(deviceText.substr(0, colon + 1));
  std::string speed = trim(deviceText.substr(colon + 1, deviceText.find(',', colon) - colon - 1));
  bool digits = !speed.empty() && speed.size() <= 7;
  for (char c : speed) digits = digits && c >= '0' && c <= '9';
  if (digits) device.speed = std::stoi(speed);
  return device;
}

HostSerialPorts::HostSerialPorts(std::string com1BackEnd, std::string com2BackEnd) {
  std::string backEnds[] = {std::move(com1BackEnd), std::move(com2BackEnd)};
  for (int i = 0; i < 2; ++i) {
    auto port = std::make_unique<Port>();
    port->name = "COM" + std::to_string(i + 1) + ":";
    checkBackEnd(port->name, backEnds[i]);
    port->backEnd = std::move(backEnds[i]);
    ports_.push_back(std::move(port));
  }
}

HostSerialPorts::~HostSerialPorts() = default;

MemoryChannel& HostSerialPorts::memoryChannel(int port) {
  Port& chosen = *ports_.at(static_cast<std::size_t>(port - 1));
  if (!chosen.memory) chosen.memory = std::make_shared<MemoryChannel>();
  return *chosen.memory;
}

std::unique_ptr<SerialChannel> HostSerialPorts::open(std::string_view deviceText,
                                                     int receiveBufferBytes) {
  DeviceText device = parseDeviceText(deviceText);
  for (std::size_t i = 0; i < ports_.size(); ++i) {
    Port& port = *ports_[i];
    if (port.name != device.port) continue;
    port.everOpened = true;
    if (!isSerialSpeed(device.speed)) {
      throw ZekoError(ERR_BAD_FILE_NAME,
                      port.name + " has no speed \"" + std::string(deviceText) + "\"");
    }
    // Nothing attached, as the operator said: no channel, and nothing to report.
    if (port.backEnd == "none") return nullptr;
    const int number = static_cast<int>(i) + 1;
    auto channel = openPort(port, number, device, receiveBufferBytes);
    return tap_ ? tap_(number, std::move(channel)) : std::move(channel);
  }
  throw ZekoError(ERR_BAD_FILE_NAME, "no serial port \"" + std::string(deviceText) + "\"");
}

std::unique_ptr<SerialChannel> HostSerialPorts::openPort(Port& port, int number,
                                                         const DeviceText& device,
                                                         int receiveBufferBytes) {
  if (port.backEnd == "mem") {
    memoryChannel(number).setCapacity(receiveBufferBytes);
    port.servedInside = true;
    return std::make_unique<SharedChannel>(port.memory);
  }
  if (port.backEnd.starts_with(REPLAY_PREFIX)) {
    if (!replay_) throw ZekoError(ERR_DEVICE_IO, port.name + " has no replay");
    port.servedInside = true;
    return std::make_unique<SharedChannel>(replay_(receiveBufferBytes));
  }
  if (isKeyword(port.backEnd)) {
    auto line = openBackEnd(port, device, receiveBufferBytes);
    if (port.backEnd == "sim" || isSimulatedSensor(port.backEnd)) port.servedInside = true;
    return std::make_unique<SharedChannel>(std::move(line));
  }
  std::string line = kissLine(port.backEnd);
  if (line.empty()) return reconnecting(port, port.backEnd, device, receiveBufferBytes);
  if (!kissTnc_) throw ZekoError(ERR_DEVICE_IO, port.name + " has no built-in TNC for KISS");
  if (port.kissTnc) {
    port.kissTnc->setBufferBytes(receiveBufferBytes);
  } else {
    port.kissTnc = kissTnc_(reconnecting(port, line, device, KISS_LINK_BUFFER_BYTES, true),
                            receiveBufferBytes);
  }
  return std::make_unique<SharedChannel>(port.kissTnc);
}

std::shared_ptr<SerialChannel> HostSerialPorts::openBackEnd(Port& port, const DeviceText& device,
                                                            int receiveBufferBytes) {
  if (port.backEnd == "sim") {
    if (!simulator_) throw ZekoError(ERR_DEVICE_IO, port.name + " has no built-in TNC");
    return simulator_(receiveBufferBytes);
  }
  if (isSimulatedSensor(port.backEnd)) {
    if (!sensorSimulator_) throw ZekoError(ERR_DEVICE_IO, port.name + " has no simulated sensors");
    return sensorSimulator_(port.backEnd, receiveBufferBytes);
  }
  return openHostLine(port, port.backEnd, device, receiveBufferBytes);
}

std::unique_ptr<SerialChannel> HostSerialPorts::reconnecting(Port& port, std::string backEnd,
                                                             const DeviceText& device,
                                                             int receiveBufferBytes, bool kiss) {
  const std::string line = backEnd;
  return std::make_unique<ReconnectingChannel>(
      [this, &port, backEnd, device, receiveBufferBytes] {
        return openHostLine(port, backEnd, device, receiveBufferBytes);
      },
      reconnectEvery_, kiss ? line : std::string(), kiss ? port.backEnd : std::string());
}

// A pseudo-terminal, TCP line or serial device, which the front end then fills and sleeps on.
std::shared_ptr<HostChannel> HostSerialPorts::openHostLine(Port& port, std::string_view backEnd,
                                                           const DeviceText& device,
                                                           int receiveBufferBytes) {
  std::shared_ptr<HostChannel> channel;
  if (const std::string gpsd = gpsdAddress(backEnd); !gpsd.empty()) {
    channel = openGpsdChannel(port.name, gpsd, receiveBufferBytes);
  } else if (backEnd == "pty") {
    if (port.pty) {
      port.pty->setCapacity(receiveBufferBytes);
    } else {
      port.pty = std::make_shared<PtyChannel>(port.name, receiveBufferBytes);
    }
    channel = port.pty;
  } else if (backEnd.starts_with(TCP_PREFIX)) {
    channel = openTcpChannel(port.name, backEnd.substr(TCP_PREFIX.size()), receiveBufferBytes,
                             connectTimeoutMs_);
  } else {
    channel = openSerialDevice(port.name, std::string(backEnd), device.speed, receiveBufferBytes);
  }
  std::erase_if(port.opened, [&](const std::weak_ptr<HostChannel>& held) {
    return held.expired() || held.lock() == channel;
  });
  port.opened.push_back(channel);
  return channel;
}

void HostSerialPorts::pullInput() {
  for (auto& port : ports_) {
    for (auto& held : port->opened) {
      if (auto channel = held.lock()) channel->pull();
    }
  }
}

std::vector<int> HostSerialPorts::waitFds() const {
  std::vector<int> fds;
  for (const auto& port : ports_) {
    for (const auto& held : port->opened) {
      auto channel = held.lock();
      if (channel && channel->waitFd() >= 0) fds.push_back(channel->waitFd());
    }
  }
  return fds;
}

bool HostSerialPorts::opened(int port) const {
  return ports_.at(static_cast<std::size_t>(port - 1))->everOpened;
}

bool HostSerialPorts::inputWakes() const {
  return std::none_of(ports_.begin(), ports_.end(),
                      [](const auto& port) { return port->servedInside; });
}

bool HostSerialPorts::hostLineOpen() const {
  for (const auto& port : ports_) {
    for (const auto& held : port->opened) {
      if (!held.expired()) return true;
    }
  }
  return false;
}

}  // namespace zeko
