// zeko: the station program. Reads the command line, chooses the back ends (the window, or a
// headless run driven by a script) and starts the station up.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/stop_signals.h"
#include "devices/kiss_tnc.h"
#include "devices/session_recording.h"
#include "devices/session_replay.h"
#include "devices/sim_sensors.h"
#include "devices/tnc_simulator.h"
#include "frame/config.h"
#include "frame/startup.h"
#include "headless/headless_platform.h"
#include "headless/real_time.h"
#include "headless/replay_pace.h"
#include "headless/seeded_random.h"
#include "headless/unattended.h"
#include "host/data_directory.h"
#include "host/device_log.h"
#include "host/diagnostic_log.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "host/png.h"
#include "host/real_clock.h"
#include "host/serial_ports.h"
#include "host/session_recorder.h"
#include "host/system_random.h"
#include "platform/plain_text.h"
#include "runner/script_runner.h"
#include "sdl/sdl_speaker.h"
#include "sdl/sdl_window.h"
#include "state/state.h"
#include "web/web_files.h"
#include "web/web_server.h"

namespace zeko {
namespace {

constexpr const char* USAGE = R"(usage: zeko [OPTIONS] [PROGRAM ARGUMENTS] [-- PROGRAM ARGUMENTS]

ZEKO, the packet-radio station. Without options it opens its window; where there is no
display it runs the start-up headless and writes a picture of the screen.

  /XXX              (a program argument) use the configuration file CFIG214.XXX in the
                    root directory instead of CFIG214.ZEK
  --data DIR        the current directory: maps, backups, track histories, beacon logs
                    (default: the working directory when it holds MAPLIST.map, else
                    $XDG_DATA_HOME/zeko, given the bundled maps on first use)
  --root DIR        the root directory, where the configuration files live
                    (default: $XDG_CONFIG_HOME/zeko, created when first written)
  --com1 SPEC       what COM1: (the TNC) is; --com2 SPEC the same for COM2: (the sensor):
                    a serial device (default /dev/ttyS0, /dev/ttyS1), tcp:HOST:PORT,
                    pty (a pseudo-terminal whose name is printed), sim (the built-in TNC),
                    mem (an in-memory line, the default of a script run), none (nothing
                    attached), or a KISS TNC behind the built-in TNC: kiss:DEVICE (a serial
                    KISS TNC at the configured speed), kiss-tcp:HOST:PORT (a software modem,
                    often port 8001); for COM2: also gpsd (a GPS served by gpsd on this
                    machine), gpsd:HOST:PORT, or a simulated sensor: sim-gps, sim-wx (weather
                    station), sim-df (Doppler direction finder); with --demo, the demo
                    configuration then has that sensor; for COM1: also replay:FILE[@SPEED],
                    a recording (or demo traffic) played once as the built-in TNC, SPEED 1
                    (default), 10, 60 or max, the station's clock following the recording
                    and nothing it sends reaching a radio (in the window F11 pauses, F12
                    goes faster, Shift-F12 slower); headless, the replay runs to its end
  --record FILE     keep everything COM1: and COM2: deliver and everything the station
                    writes to them in FILE, with its time, from the start (an existing
                    FILE is continued)
  --utc             the PC clock runs on UTC
  --video KIND      the display adapter: ega (default), cga (no 640x350 mode), mono (no
                    16-colour 640x200 mode either)
  --demo            a complete station with nothing attached: the bundled maps, a demo
                    configuration and the built-in TNC replaying the demo traffic, all
                    in a scratch copy; without a display, a headless tour of its screens
                    written as pictures; the scratch copy is removed at the end
  --keep            keep the demo's scratch copy (its folder is printed)
  --headless        no window: run the start-up for a few seconds of simulated time and
                    write the screen as a PNG picture
  --script FILE     headless, in simulated time, driven by the script FILE
  --snapshot FILE   where the picture of the screen goes: after a headless start-up
                    (default ./zeko-startup.png), after a script, or when the window
                    closes; a FILE ending in .txt gets the text of the screen instead
  --web [HOST:]PORT serve the situation page, read-only, while the station runs (HOST
                    127.0.0.1 unless given); at any address but this machine's own, only
                    with the access token printed at start; with --headless (and no
                    --script) the station runs in real time without a window until SIGINT
                    or SIGTERM, and saves its situation as Q does
  --web-token       ask for the access token even on this machine's own address
  --help            this text
  --version         the version text
)";

constexpr const char* DEFAULT_SNAPSHOT = "zeko-startup.png";
// How long the headless start-up runs before its picture is taken.
constexpr int START_UP_SECONDS = 5;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool demo = false;
  bool keep = false;
  std::string simulatorCall;  // the MYCALL the built-in TNC starts with
  std::string script;
  std::string data;
  std::string root;
  std::string video = "ega";
  std::string com1;
  std::string com2;
  bool utc = false;
  std::string snapshot;
  std::string record;
  std::string commandLine;
  std::string web;
  bool webToken = false;
};

Options parseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string> programArgs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--") {
      for (++i; i < argc; ++i) programArgs.emplace_back(argv[i]);
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--demo") {
      o.demo = true;
    } else if (arg == "--keep") {
      o.keep = true;
    } else if (arg == "--utc") {
      o.utc = true;
    } else if (arg == "--script") {
      o.script = value();
    } else if (arg == "--data") {
      o.data = value();
    } else if (arg == "--root") {
      o.root = value();
    } else if (arg == "--video") {
      o.video = value();
      if (o.video != "ega" && o.video != "cga" && o.video != "mono") {
        throw UsageError("--video takes ega, cga or mono");
      }
    } else if (arg == "--com1") {
      o.com1 = value();
    } else if (arg == "--com2") {
      o.com2 = value();
    } else if (arg == "--snapshot") {
      o.snapshot = value();
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg == "--web") {
      o.web = value();
      try {
        parseWebAddress(o.web);
      } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("--web: ") + e.what());
      }
    } else if (arg == "--web-token") {
      o.webToken = true;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      throw UsageError("no option " + arg);
    } else {
      programArgs.push_back(arg);
    }
  }
  if (!o.web.empty() && !o.script.empty())
    throw UsageError("--web serves a station in real time, not a script's run");
  for (const std::string& a : programArgs) {
    o.commandLine += (o.commandLine.empty() ? "" : " ") + a;
  }
  return o;
}

// The most a script or a demo traffic file may hold: far more than hours of either.
constexpr std::uintmax_t INPUT_FILE_BYTES_MOST = 16 << 20;
// The most a recording may hold: weeks of a busy channel.
constexpr std::uintmax_t RECORDING_BYTES_MOST = 256 << 20;

std::string readWholeFile(const std::string& path,
                          std::uintmax_t mostBytes = INPUT_FILE_BYTES_MOST) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > mostBytes)
    throw std::runtime_error(path + " is " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(mostBytes) + " it can be: not read");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void prepareScreen(Screen& screen, const Options& o) {
  loadScreenFonts(screen);
  screen.refuseModes(o.video != "ega", o.video == "mono");
}

// The data the program ships with: maps, the demo configuration, traffic and tour.
std::filesystem::path bundledData() {
  const std::filesystem::path bundled = bundledDataDirectory();
  if (bundled.empty()) throw std::runtime_error("no bundled data beside the program");
  return bundled;
}

// The demo traffic the built-in TNC monitors: the data directory's copy, else the bundled one.
std::string demoTraffic(const Options& o) {
  const std::string dataDir = o.data.empty() ? "." : o.data;
  std::vector<std::filesystem::path> paths{std::filesystem::path(dataDir) / "demo" / "traffic.txt"};
  const std::filesystem::path bundled = bundledDataDirectory();
  if (!bundled.empty()) paths.push_back(bundled / "demo" / "traffic.txt");
  for (const std::filesystem::path& path : paths) {
    if (std::ifstream(path)) return readWholeFile(path.string());
  }
  throw std::runtime_error("the built-in TNC has no demo traffic (demo/traffic.txt) to monitor");
}

// The hours the map catalogue of the data directory adds to a zulu time stamp (its fourth
// line), so the built-in TNC can stamp zulu reports the way the station will read them.
int catalogueZuluOffset(const Options& o) {
  std::ifstream catalogue((o.data.empty() ? std::string(".") : o.data) + "/MAPLIST.map");
  std::string line;
  for (int i = 0; i < 4 && std::getline(catalogue, line); ++i) {
  }
  try {
    return catalogue ? std::stoi(line) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

DiskFiles diskFiles(const Options& o) {
  return DiskFiles(o.data.empty() ? "." : o.data, o.root.empty() ? defaultRootDirectory() : o.root);
}

constexpr std::string_view REPLAY_PREFIX = "replay:";
// A headless replay runs this long past the recording's last line, for the station to take it.
constexpr std::int64_t REPLAY_TAIL_HUNDREDTHS = 300;

// The recording --com1 replay: plays, read whole before anything starts, and how it goes.
struct Replay {
  std::string path;
  ParsedRecording recording;
  DemoTraffic traffic;  // a file without a recording line
  ReplayPace pace;
  std::unique_ptr<SessionReplay> session;  // made when the station opens COM1:
  bool ended = false;
};

// "replay:FILE@SPEED" read and checked: a file that is no recording or traffic is refused
// here, naming it; the lines that cannot be read are said once each on stderr.
std::unique_ptr<Replay> loadReplay(const Options& o, std::vector<std::string>& messages) {
  if (!o.com1.starts_with(REPLAY_PREFIX)) return nullptr;
  std::string path = o.com1.substr(REPLAY_PREFIX.size());
  int speed = 1;
  // A file whose own name holds an "@" is taken whole when what follows is no speed.
  if (const std::size_t at = path.rfind('@');
      at != std::string::npos && !std::filesystem::is_regular_file(path)) {
    speed = ReplayPace::parseSpeed(std::string_view(path).substr(at + 1));
    if (speed < 0) throw UsageError("the speed of replay:FILE@SPEED is 1, 10, 60 or max");
    path.resize(at);
  }
  std::string text;
  try {
    text = readWholeFile(path, RECORDING_BYTES_MOST);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("cannot read the recording: " + std::string(e.what()));
  }
  auto replay =
      std::make_unique<Replay>(Replay{path, parseRecording(text), {}, ReplayPace(speed), nullptr});
  std::vector<RecordingProblem> problems = replay->recording.problems;
  std::size_t entries = replay->recording.entries.size();
  if (!replay->recording.isRecording) {
    ParsedTraffic traffic = parseDemoTraffic(text);
    for (const TrafficProblem& p : traffic.problems) problems.push_back({p.lineNumber, p.reason});
    replay->traffic = std::move(traffic.traffic);
    entries = replay->traffic.lines.size();
  }
  if (entries == 0 || problems.size() > entries || text.find('\0') != std::string::npos)
    throw std::runtime_error(path + " is not a recording or a traffic file");
  for (const RecordingProblem& p : problems) {
    messages.push_back(path + " line " + std::to_string(p.lineNumber) + " skipped: " + p.reason);
    std::cerr << "zeko: " << path << ":" << p.lineNumber << ": " << p.reason << "; skipped\n";
  }
  if (const int line = replay->recording.backwardsAtLine; line != 0) {
    messages.push_back(path + ": times go backwards at line " + std::to_string(line) +
                       "; played in file order");
    std::cerr << "zeko: " << path << ":" << line
              << ": the times go backwards from here; played in file order\n";
  }
  return replay;
}

// h:mm:ss of hundredths, appended.
void appendClockSpan(std::string& into, std::int64_t hundredths) {
  const std::int64_t seconds = std::max<std::int64_t>(hundredths, 0) / 100;
  char text[24];
  const int length = std::snprintf(
      text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  into.append(text, static_cast<std::size_t>(std::max(length, 0)));
}

// What a recording or a replay of this run has to tell the station: the replay's progress
// on row 1, the lines it shows and a recording that stopped on the status line.
class Session {
 public:
  explicit Session(const Options& o) : o_(o), replay_(loadReplay(o, messages_)) {}

  Replay* replay() { return replay_.get(); }
  // The callsign the station runs with, asked for when the recording starts.
  void setStation(std::function<std::string()> call) { station_ = std::move(call); }

  // The ports of this run with the replay on COM1: and the recording on both, on `clock`.
  void attach(HostSerialPorts& ports, Clock& clock) {
    if (!o_.record.empty()) {
      recorder_ = std::make_unique<SessionRecorder>(o_.record, clock, [this] {
        return SessionRecorder::Header{VERSION_TEXT, station_ ? station_() : "", configuration(o_)};
      });
    }
    if (replay_) {
      ports.setReplay([this, &clock](int bufferBytes) {
        if (!replay_->session) {
          replay_->session =
              replay_->recording.isRecording
                  ? std::make_unique<SessionReplay>(clock, replay_->recording, bufferBytes)
                  : std::make_unique<SessionReplay>(clock, replay_->traffic, bufferBytes);
        }
        return replay_->session->open(bufferBytes);
      });
    }
    if (recorder_) {
      ports.setTap([this](int port, std::unique_ptr<SerialChannel> channel) {
        return recorder_->tap(port, std::move(channel));
      });
    }
  }

  // The clock a replay starts from: the recording's, else the time of day now.
  void setStartClock(SimulatedClock& clock, bool utc) {
    if (replay_ && replay_->recording.startDate) {
      clock.set(*replay_->recording.startDate, replay_->recording.startHundredths);
      return;
    }
    RealClock real(utc);
    clock.set(real.date(), real.hundredths());
  }

  // Asked every second, at any pace: written into a text kept for it.
  std::string_view note() {
    note_.clear();
    if (replay_) {
      if (!replay_->session) return {};
      if (!replay_->ended && replay_->session->finished()) {
        replay_->ended = true;
        replay_->pace.finish();
        messages_.push_back("Replay of " + replay_->path + " ended");
      }
      appendClockSpan(note_, std::min(replay_->session->position(), replay_->session->length()));
      note_ += '/';
      appendClockSpan(note_, replay_->session->length());
      note_ += ' ';
      note_ += replay_->ended ? "end" : replay_->pace.speedText();
    } else if (recorder_ && !recorder_->stopped().empty()) {
      note_ = "REC STOPPED";
    }
    return note_;
  }

  std::string_view message() {
    message_.clear();
    if (recorder_ && !recorder_->stopped().empty() && !stopSaid_) {
      stopSaid_ = true;
      std::cerr << "zeko: recording to " << o_.record << " stopped: " << recorder_->stopped()
                << "\n";
      message_ = "Recording stopped: " + recorder_->stopped();
      return message_;
    }
    if (replay_ && replay_->session) {
      std::deque<std::string>& shown = replay_->session->shown();
      if (!shown.empty()) messages_.push_back(shown.back());
      shown.clear();
    }
    if (messages_.empty()) return {};
    message_.swap(messages_.front());
    messages_.erase(messages_.begin());
    return message_;
  }

 private:
  // The command line's choices and the configuration file the station reads, as the
  // recording's header keeps them.
  static std::string configuration(const Options& o) {
    std::string text = "--com1 " + (o.com1.empty() ? std::string("(default)") : o.com1) +
                       " --com2 " + (o.com2.empty() ? std::string("(default)") : o.com2) +
                       (o.utc ? " --utc" : "") + " --video " + o.video +
                       (o.commandLine.empty() ? "" : " -- " + o.commandLine);
    const std::string name = configFileNameFrom(o.commandLine);
    std::string contents;
    try {
      contents = diskFiles(o).read(name, zeko::CONFIG_BYTES_MOST);
    } catch (const ZekoError&) {
      // No configuration file: the station asks its questions, and the TNC lines tell.
    }
    std::string_view rest = contents;
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      std::string_view line = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      text += "\n" + name.substr(1) + ": " + std::string(line);
    }
    return text;
  }

  const Options& o_;
  std::vector<std::string> messages_;
  std::unique_ptr<Replay> replay_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::function<std::string()> station_;
  bool stopSaid_ = false;
  std::string note_;
  std::string message_;
};

// COM1: and COM2: as --com1 and --com2 name them, else as the front end's defaults; the
// built-in TNC runs on `clock` (and knows the demo station's callsign in the demo).
std::unique_ptr<HostSerialPorts> openPorts(const Options& o, std::string com1Default,
                                           std::string com2Default, Clock& clock,
                                           Session& session) {
  auto ports = std::make_unique<HostSerialPorts>(o.com1.empty() ? com1Default : o.com1,
                                                 o.com2.empty() ? com2Default : o.com2);
  session.attach(*ports, clock);
  ports->setSimulator([&o, &clock](int bufferBytes) {
    return openTncSimulator(clock, demoTraffic(o), bufferBytes, o.simulatorCall,
                            catalogueZuluOffset(o));
  });
  ports->setSensorSimulator([&o, &clock](std::string_view kind, int bufferBytes) {
    return openSimulatedSensor(kind, clock, bufferBytes, catalogueZuluOffset(o));
  });
  ports->setKissTnc([&clock](std::unique_ptr<SerialChannel> link, int bufferBytes) {
    return openKissTnc(clock, std::move(link), bufferBytes);
  });
  return ports;
}

// Memory the system can still give, for the help page.
double availableMemory() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<double>(pages) * static_cast<double>(pageSize)
                                   : 0.0;
}

// The screen as a PNG picture, or as its text (25 lines of 80 characters) for a name ending in
// ".txt".
void writeSnapshot(const Screen& screen, const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0) {
    std::ofstream file(path, std::ios::binary);
    file << screenText(screen);
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
  } else {
    writePng(screen, path);
  }
}

// A headless run of the script in simulated time, the screen written to `snapshot` (unless
// empty) at its end. COM1: and COM2: are in-memory lines unless the command line names their
// back ends. A replay not at max pace lets the simulated time pass at its pace.
int runHeadless(const Options& o, Script script, SimulatedClock& clock, Session& session,
                std::ostream& report, const std::string& snapshot) {
  DiskFiles files = diskFiles(o);
  SeededRandom random;
  const auto ports = openPorts(o, "mem", "mem", clock, session);
  HeadlessPlatform platform(clock, files, random, *ports, o.com1.empty(), o.com2.empty());
  platform.sessionNote = [&session] { return session.note(); };
  platform.sessionMessage = [&session] { return session.message(); };
  prepareScreen(platform.screen, o);
  ScriptRunner runner(std::move(script), platform, report);
  session.setStation(
      [&runner] { return runner.station() ? runner.station()->settings.myCall : std::string(); });
  if (Replay* replay = session.replay(); replay && replay->pace.speed() != ReplayPace::MAX) {
    // Past its end a headless run's time passes as fast as it can again.
    runner.setPace([replay] {
      if (replay->ended) return;
      while (const std::int64_t wait = replay->pace.untilNext())
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
      replay->pace.passed();
    });
  }
  const int status = runner.run();
  if (!snapshot.empty()) writeSnapshot(platform.screen, snapshot);
  return status;
}

int runScript(const Options& o) {
  Script script;
  try {
    script = parseScript(readWholeFile(o.script), o.script);
  } catch (const ScriptError& e) {
    std::cerr << o.script << ":" << e.line() << ": " << e.what() << "\n";
    return 2;
  }
  // A /XXX on the command line is what a script's plain "boot" starts with; "boot /XXX" in the
  // script says otherwise.
  for (Command& c : script.commands)
    if (c.verb == Verb::BOOT && c.text.empty()) c.text = o.commandLine;
  SimulatedClock clock;
  Session session(o);
  if (session.replay()) session.setStartClock(clock, o.utc);
  return runHeadless(o, std::move(script), clock, session, std::cout, o.snapshot);
}

// The start-up run headless for a few simulated seconds from the real time of day, and its
// screen written as a picture: what a machine without a display shows of the station. A
// replay runs instead from the recording's clock to the recording's end.
int runHeadlessStartUp(const Options& o) {
  const std::string path = o.snapshot.empty() ? DEFAULT_SNAPSHOT : o.snapshot;
  SimulatedClock clock;
  Session session(o);
  session.setStartClock(clock, o.utc);
  Command boot;
  boot.verb = Verb::BOOT;
  boot.text = o.commandLine;
  Command run;
  run.verb = Verb::RUN;
  run.hundredths = START_UP_SECONDS * 100;
  if (const Replay* replay = session.replay()) {
    run.hundredths = (replay->recording.isRecording   ? replay->recording.lengthHundredths
                      : replay->traffic.lines.empty() ? 0
                                                      : replay->traffic.lines.back().atHundredths) +
                     REPLAY_TAIL_HUNDREDTHS;
  }
  std::ostringstream report;
  const int status = runHeadless(o, Script{"start-up", {boot, run}}, clock, session, report, path);
  if (status != 0) std::cerr << report.str();
  if (session.replay()) {
    std::string length;
    appendClockSpan(length, run.hundredths - REPLAY_TAIL_HUNDREDTHS);
    std::cout << "zeko: " << session.replay()->path << " (" << length
              << ") replayed; the screen at its end is in " << path << "\n";
  } else {
    std::cout << "zeko: no window; the screen after the start-up is in " << path << "\n";
  }
  return status;
}

// The local date and time, for the log's heading.
std::string startTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
  return text;
}

// A new folder under $TMPDIR (or /tmp) whose name starts with `prefix`.
std::filesystem::path makeTemporaryFolder(const std::string& prefix, const char* purpose) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error(std::string("cannot make ") + purpose);
  return pattern;
}

// Where the demo keeps its last situation (BACKUP.BK) from one run to the next, so that a
// demo quit with Q or closed, and started again, gets its stations back with Alt-L:
// $XDG_STATE_HOME/zeko/demo, or ~/.local/state/zeko/demo.
std::filesystem::path demoStateDirectory() {
  return defaultStateDirectory() / "demo";
}

constexpr const char* DEMO_BACKUP = "BACKUP.BK";

// Whether a file of the data directory is one the station saves: a backup (.BK), a track
// history (.HST) or a beacon log (.LOG).
bool isSavedFile(const std::filesystem::path& file) {
  const std::string extension = upper(file.extension().string());
  return extension == ".BK" || extension == ".HST" || extension == ".LOG";
}

// The demo's scratch copy, removed when the demo ends unless --keep asked to keep it; the
// files it saved (BACKUP.BK, the backups, track histories and beacon logs of ctrl-S) are kept
// for the next demo either way, and stdout says where.
class DemoScratch {
 public:
  DemoScratch(std::filesystem::path folder, bool keep)
      : folder_(std::move(folder)),
        keep_(keep),
        startedAt_(std::filesystem::file_time_type::clock::now()) {
    std::cout << "zeko: the demo runs in " << folder_.string()
              << (keep_ ? ", kept when it ends\n" : ", removed when it ends (--keep keeps it)\n");
  }
  ~DemoScratch() {
    keepSituation();
    if (keep_) {
      std::cout << "zeko: the demo's scratch copy is kept in " << folder_.string() << "\n";
      return;
    }
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  DemoScratch(const DemoScratch&) = delete;
  DemoScratch& operator=(const DemoScratch&) = delete;

 private:
  void keepSituation() const {
    namespace fs = std::filesystem;
    const fs::path kept = demoStateDirectory();
    std::error_code error;
    std::string saved;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / "data", error)) {
      if (!entry.is_regular_file(error) || !isSavedFile(entry.path())) continue;
      const std::string name = entry.path().filename().string();
      const bool new_ = entry.last_write_time(error) >= startedAt_;
      if (!new_ && name != DEMO_BACKUP) continue;
      fs::create_directories(kept, error);
      fs::copy_file(entry.path(), kept / name, fs::copy_options::overwrite_existing, error);
      if (error) {
        std::cerr << "zeko: the demo's " << name << " could not be kept in " << kept.string()
                  << ": " << error.message() << "\n";
      } else if (name != DEMO_BACKUP) {
        saved += (saved.empty() ? "" : ", ") + name;
      }
    }
    if (!saved.empty())
      std::cout << "zeko: the demo's saved files (" << saved << ") are kept in " << kept.string()
                << ", and ctrl-L offers them in the next demo\n";
  }

  std::filesystem::path folder_;
  bool keep_;
  std::filesystem::file_time_type startedAt_;
};

// A scratch copy for the demo, so that nothing it writes lands in the source tree: the
// bundled maps and the demo traffic as the data directory, the demo configuration in the root
// directory, COM1: on the built-in TNC.
std::filesystem::path setUpDemo(Options& o) {
  namespace fs = std::filesystem;
  const fs::path scratch = makeTemporaryFolder("zeko-demo-", "a scratch folder for the demo");
  const fs::path bundled = bundledData();
  fs::copy(bundled / "maps", scratch / "data", fs::copy_options::recursive);
  fs::create_directories(scratch / "data" / "demo");
  fs::copy_file(bundled / "demo" / "traffic.txt", scratch / "data" / "demo" / "traffic.txt");
  fs::create_directories(scratch / "root");
  // With a simulated sensor on COM2: the demo station is configured for it.
  const bool sensor = o.com2 == "sim-gps" || o.com2 == "sim-wx" || o.com2 == "sim-df";
  fs::copy_file(bundled / "demo" / (sensor ? o.com2 : ".") / "CFIG214.ZEK",
                scratch / "root" / "CFIG214.ZEK");
  // The last demo's situation, for Alt-L, and the files it saved, for ctrl-L.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(demoStateDirectory(), error)) {
    if (entry.is_regular_file(error) && isSavedFile(entry.path()))
      fs::copy_file(entry.path(), scratch / "data" / entry.path().filename(),
                    fs::copy_options::skip_existing, error);
  }
  o.data = (scratch / "data").string();
  o.root = (scratch / "root").string();
  if (o.com1.empty()) o.com1 = "sim";
  o.simulatorCall = "N0ZEK";
  return scratch;
}

// The demo without a display: the tour script in simulated time from the real time of day,
// its pictures in a folder of their own that outlives the scratch copy.
int runDemoTour(const Options& o) {
  const std::filesystem::path tour =
      makeTemporaryFolder("zeko-tour-", "a folder for the demo tour's pictures");
  const std::string scriptPath = (bundledData() / "demo" / "tour.zs").string();
  Script script = parseScript(readWholeFile(scriptPath), scriptPath);
  SimulatedClock clock;
  Session session(o);
  session.setStartClock(clock, o.utc);
  // The tour names its pictures relative to the working directory.
  std::filesystem::current_path(tour);
  std::ostringstream report;
  const int status = runHeadless(o, std::move(script), clock, session, report, "");
  if (status != 0) std::cerr << report.str();
  std::cout << "zeko: no window; the demo tour's pictures are in " << tour.string() << "\n";
  return status;
}

// Without --data: the working directory when it holds the map catalogue, else the operator's
// own data directory, given the bundled maps on first use; stderr says which. Gives the line
// for stderr when there is no catalogue anywhere, to print once the station has said so too.
std::string chooseDefaultData(Options& o) {
  const std::filesystem::path bundled = bundledDataDirectory();
  const DataDirectory chosen =
      chooseDataDirectory(std::filesystem::current_path(), defaultUserDataDirectory(),
                          bundled.empty() ? std::filesystem::path() : bundled / "maps");
  o.data = chosen.directory.string();
  if (!chosen.hasCatalogue) return chosen.report;
  std::cerr << "zeko: " << chosen.report << "\n";
  return {};
}

// The window's keyboard during a replay: F11 pauses and resumes it, F12 plays it faster and
// Shift-F12 slower; every other key goes to the station.
class ReplayKeys : public Keyboard {
 public:
  ReplayKeys(Keyboard& keys, ReplayPace& pace) : keys_(keys), pace_(pace) {}
  std::string inkey() override {
    for (;;) {
      std::string key = keys_.inkey();
      if (key == extendedKey(scan::F11)) {
        pace_.togglePause();
      } else if (key == extendedKey(scan::F12)) {
        pace_.faster();
      } else if (key == extendedKey(scan::SHIFT_F12)) {
        pace_.slower();
      } else {
        return key;
      }
    }
  }

 private:
  Keyboard& keys_;
  ReplayPace& pace_;
};

// The situation page's server when --web asks for it: the address to open goes to stdout.
std::unique_ptr<WebServer> startWeb(const Options& o) {
  if (o.web.empty()) return nullptr;
  WebConfig config;
  config.address = parseWebAddress(o.web);
  config.folder = installedWebFolder();
  if (config.folder.empty()) throw std::runtime_error("the situation page is not installed");
  if (o.webToken || !isLoopbackHost(config.address.host)) config.token = makeAccessToken();
  auto server = std::make_unique<WebServer>(std::move(config));
  std::cout << "zeko: the situation page is at " << server->pageAddress() << std::endl;
  return server;
}

// The host's logs and memory figure for a station on the host's devices.
void attachHostServices(Platform& platform, Session& session) {
  platform.fatalLog = [](std::string_view dump) { std::cerr << dump; };
  auto deviceLog = std::make_shared<DeviceLog>([](std::string_view line) { std::cerr << line; });
  platform.deviceLog = [deviceLog](std::string_view what) { deviceLog->report(what); };
  platform.freeMemory = availableMemory;
  platform.sessionNote = [&session] { return session.note(); };
  platform.sessionMessage = [&session] { return session.message(); };
}

// Starts the station on the platform and runs it until it ends; its screen then goes to the
// snapshot, if one was asked for. The session (a recording) learns the station's callsign.
int runStation(Platform& platform, const Options& o, Session& session, HostSerialPorts& ports) {
  const auto web = startWeb(o);
  platform.situation = web.get();
  const auto state = std::make_unique<State>(platform);
  session.setStation([&state] { return state->settings.myCall; });
  int status = 0;
  try {
    startUpSequence(*state);
    if (!o.com2.empty() && !ports.opened(2)) {
      std::cerr << "zeko: COM2: " << o.com2 << " is not opened: the configuration has no sensor "
                << "on COM2: (Alt-C, D deletes it, and the next start asks the questions "
                << "again, the sensor among them); the station runs without it\n";
    }
    runMainLoop(*state);
  } catch (const ProgramExit& e) {
    status = e.status;
  }
  if (!o.snapshot.empty()) writeSnapshot(platform.screen, o.snapshot);
  return status;
}

// --headless --web: the station in real time without a window, until it is told to end.
int runUnattended(const Options& o) {
  Session session(o);
  RealClock clock(o.utc);
  const auto ports = openPorts(o, DEFAULT_COM1, DEFAULT_COM2, clock, session);
  Screen screen;
  prepareScreen(screen, o);
  NoKeyboard keyboard;
  SilentSpeaker speaker;
  UnattendedPump pump(*ports);
  DiskFiles files = diskFiles(o);
  SystemRandom random;
  Platform platform{screen, keyboard, *ports, clock, speaker, files, random, pump, o.commandLine};
  attachHostServices(platform, session);
  endOnSignals();
  std::cout << "zeko: running without a window until SIGINT or SIGTERM" << std::endl;
  return runStation(platform, o, session, *ports);
}

int runWindow(const Options& o, const std::function<int()>& withoutDisplay) {
  Session session(o);
  Replay* replay = session.replay();
  // A replay runs on the recording's clock, one hundredth at a time at its pace.
  RealClock realClock(o.utc);
  SimulatedClock replayClock;
  if (replay) session.setStartClock(replayClock, o.utc);
  Clock& clock = replay ? static_cast<Clock&>(replayClock) : realClock;
  const auto ports = openPorts(o, DEFAULT_COM1, DEFAULT_COM2, clock, session);
  Screen screen;
  prepareScreen(screen, o);
  SdlSpeaker speaker;
  std::unique_ptr<SdlWindow> window;
  catchStopSignals();
  try {
    window = std::make_unique<SdlWindow>(
        screen,
        [&ports, &speaker, replay](double seconds, int displayFd) {
          speaker.closeWhenSilent();
          if (!replay) {
            sleepUntilDue(*ports, seconds, displayFd);
          } else if (const std::int64_t wait = replay->pace.untilNext(); wait > 0) {
            sleepUntilDue(*ports, static_cast<double>(wait) / 1e6, displayFd);
          }
        },
        [&ports] { return ports->inputWakes(); }, [] { return stopSignal() != 0; });
  } catch (const std::runtime_error& e) {
    // A display named but not there is a mistake to say, not a reason to run without one.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* display = std::getenv(variable);
      if (display == nullptr || display[0] == '\0') continue;
      std::cerr << "zeko: the display " << display << " (" << variable << ") cannot be opened ("
                << e.what() << "); the station ends (--headless runs its start-up without a "
                << "window)\n";
      return 1;
    }
    std::cerr << "zeko: no display (DISPLAY is not set); the station runs headless instead\n";
    return withoutDisplay();
  }
  DiskFiles files = diskFiles(o);
  SystemRandom random;
  std::unique_ptr<ReplayKeys> replayKeys;
  std::unique_ptr<ReplayPump> replayPump;
  if (replay) {
    replayKeys = std::make_unique<ReplayKeys>(*window, replay->pace);
    replayPump = std::make_unique<ReplayPump>(*window, replay->pace, replayClock, replay->session);
  }
  Keyboard& keyboard = replayKeys ? static_cast<Keyboard&>(*replayKeys) : *window;
  EventPump& pump = replayPump ? static_cast<EventPump&>(*replayPump) : *window;
  Platform platform{screen, keyboard, *ports, clock, speaker, files, random, pump, o.commandLine};
  attachHostServices(platform, session);
  const int status = runStation(platform, o, session, *ports);
  if (window->displayLost()) {
    std::cerr << "zeko: the display " << window->displayName()
              << " went away; the station ended as on closing its window\n";
  } else if (stopSignal() != 0) {
    std::cerr << "zeko: " << stopSignalName(stopSignal())
              << " came; the station ended as on closing its window\n";
  }
  return status;
}

}  // namespace
}  // namespace zeko

int main(int argc, char** argv) {
  using namespace zeko;
  Options o;
  try {
    o = parseOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "zeko: " << e.what() << " (zeko --help tells the options)\n";
    return 2;
  }
  if (o.help) {
    std::cout << USAGE;
    return 0;
  }
  if (o.version) {
    std::cout << VERSION_TEXT << "\n";
    return 0;
  }
  // What the station says on stderr and stdout, kept in its state folder too, except for a
  // script's run (a test's, which says all it has to say where it was started).
  std::unique_ptr<DiagnosticLog> log;
  if (o.script.empty()) {
    std::string heading =
        std::string("zeko ") + VERSION_TEXT + ", started " + startTimeText() + ":";
    for (int i = 0; i < argc; ++i) heading += std::string(" ") + argv[i];
    log = std::make_unique<DiagnosticLog>(defaultStateDirectory(), std::cerr, heading);
    log->alsoCopy(std::cout);
  }
  try {
    if (o.demo) {
      const DemoScratch scratch(setUpDemo(o), o.keep);
      const auto withoutWindow = [&] { return o.web.empty() ? runDemoTour(o) : runUnattended(o); };
      if (o.headless) return withoutWindow();
      return runWindow(o, withoutWindow);
    }
    const std::string noCatalogue = o.data.empty() ? chooseDefaultData(o) : "";
    int status = 0;
    if (!o.script.empty()) {
      status = runScript(o);
    } else {
      const auto withoutWindow = [&] {
        return o.web.empty() ? runHeadlessStartUp(o) : runUnattended(o);
      };
      status = o.headless ? withoutWindow() : runWindow(o, withoutWindow);
    }
    if (!noCatalogue.empty()) std::cerr << "zeko: " << noCatalogue << "\n";
    return status;
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const std::exception& e) {
    std::cerr << "zeko: " << e.what() << "\n";
    return 1;
  }
}
