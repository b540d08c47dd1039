// A station over fake platform services, for tests: in-memory serial channels on COM1 and COM2,
// a simulated clock that moves on 0.01 s at every poll, a key queue, a speaker that records its
// tones, in-memory files and a random source that gives the values it is told. And for the
// tests that run a station on real files: its data and root directories on disk.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devices/memory_channel.h"
#include "headless/recording_speaker.h"
#include "headless/script_keyboard.h"
#include "headless/simulated_clock.h"
#include "host/disk_files.h"
#include "state/state.h"

namespace zeko {

// Text files by name, matched without regard to case.
class MemoryFiles : public Files {
 public:
  std::string read(std::string_view name, std::size_t mostBytes) override;
  // The whole file, whatever its size: what a test looks at.
  std::string read(std::string_view name) { return read(name, std::string::npos); }
  bool exists(std::string_view name) override;
  void write(std::string_view name, std::string_view contents) override;
  void append(std::string_view name, std::string_view contents) override;
  void remove(std::string_view name) override;
  void renameFile(std::string_view from, std::string_view to) override;
  // The names (as written, without a leading "\") of the pattern's directory that match it;
  // "*" and "?" are the wildcards.
  std::vector<std::string> list(std::string_view pattern) override;

 private:
  std::map<std::string, std::pair<std::string, std::string>> files_;  // upper-cased name
};

// Gives the values queued with `push` in turn and then keeps giving the last one.
class FixedRandom : public Random {
 public:
  explicit FixedRandom(float value = 0.5f) : values_{value} {}
  float next() override;
  void set(float value) { values_.assign(1, value); }
  void push(float value) { values_.push_back(value); }

 private:
  std::deque<float> values_;
};

// COM1 and COM2 as in-memory channels of the buffer size the program asks for.
class TestPorts : public SerialPorts {
 public:
  std::unique_ptr<SerialChannel> open(std::string_view deviceText, int receiveBufferBytes) override;
  MemoryChannel* com1 = nullptr;  // the last channel opened on each port
  MemoryChannel* com2 = nullptr;
};

// Each poll lets 0.01 s pass, then runs the test's hook, if any.
class TestPump : public EventPump {
 public:
  explicit TestPump(SimulatedClock& clock) : clock_(clock) {}
  void poll() override;
  std::function<void()> onPoll;

 private:
  SimulatedClock& clock_;
};

// The station "N0ZEK" on 14 September 1996 at 12:00:00, its TNC channel open on COM1 (2048
// bytes) and set up, its sensor channel on COM2 (1024 bytes), time stamps "141200"; the first
// beacon and position are due at 12:00:02, as after start-up.
class TestStation {
 public:
  static constexpr const char* CALLSIGN = "N0ZEK";

  TestStation();
  TestStation(const TestStation&) = delete;
  TestStation& operator=(const TestStation&) = delete;

  MemoryChannel& tnc() { return *ports.com1; }
  MemoryChannel& sensor() { return *ports.com2; }
  // Text row `row` (1-25) of the screen, trailing blanks removed.
  std::string row(int row) const;
  // Polls until the clock has moved on by the seconds given.
  void runFor(double seconds);
  // Gives the screen the console fonts, for tests that look at pixels.
  void loadFonts();
  // The map screen centred at the place given over `rangeMiles`, drawn from the map files
  // there are (none unless the test wrote some).
  void showMap(double lat, double lon, double rangeMiles);

  Screen screen;
  ScriptKeyboard keyboard;
  SimulatedClock clock;
  RecordingSpeaker speaker{clock};
  MemoryFiles files;
  FixedRandom random;
  TestPorts ports;
  TestPump pump{clock};
  Platform platform{screen, keyboard, ports, clock, speaker, files, random, pump, {}};
  State s{platform};
};

// A folder of this test's own under the system's temporary folder, named for what it is for
// and for the process (each test runs as a process of its own, and two suites on one machine
// never share one): emptied at the start, removed at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view purpose);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// What a station's directories hold at the start; nothing unless asked.
struct StationFiles {
  bool bundledMaps = false;        // the maps of data/maps, in the data directory
  bool demoConfiguration = false;  // the demo's CFIG214.ZEK, in the root directory
};

// A station's files on disk: the data directory "data" and the root directory "root" (where
// the configuration file lives) in a scratch folder, and the station's files over the two.
class StationFolders {
 public:
  explicit StationFolders(std::string_view purpose, StationFiles contents = {});

  ScratchFolder work;
  const std::filesystem::path data;
  const std::filesystem::path root;
  DiskFiles files;
};

}  // namespace zeko
