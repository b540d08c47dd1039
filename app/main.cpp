// zeko: the station program. Reads the command line, chooses the back ends (the window, or a
// headless run driven by a script) and starts the station up.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/stop_signals.h"
#include "devices/kiss_tnc.h"
#include "devices/sim_sensors.h"
#include "devices/tnc_simulator.h"
#include "frame/startup.h"
#include "headless/headless_platform.h"
#include "headless/real_time.h"
#include "headless/seeded_random.h"
#include "host/data_directory.h"
#include "host/diagnostic_log.h"
#include "host/disk_files.h"
#include "host/font.h"
#include "host/png.h"
#include "host/real_clock.h"
#include "host/serial_ports.h"
#include "host/system_random.h"
#include "platform/plain_text.h"
#include "runner/script_runner.h"
#include "sdl/sdl_speaker.h"
#include "sdl/sdl_window.h"
#include "state/state.h"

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
                    configuration then has that sensor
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
  std::string commandLine;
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
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      throw UsageError("no option " + arg);
    } else {
      programArgs.push_back(arg);
    }
  }
  for (const std::string& a : programArgs) {
    o.commandLine += (o.commandLine.empty() ? "" : " ") + a;
  }
  return o;
}

std::string readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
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

// COM1: and COM2: as --com1 and --com2 name them, else as the front end's defaults; the
// built-in TNC runs on `clock` (and knows the demo station's callsign in the demo).
std::unique_ptr<HostSerialPorts> openPorts(const Options& o, std::string com1Default,
                                           std::string com2Default, Clock& clock) {
  auto ports = std::make_unique<HostSerialPorts>(o.com1.empty() ? com1Default : o.com1,
                                                 o.com2.empty() ? com2Default : o.com2);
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

DiskFiles diskFiles(const Options& o) {
  return DiskFiles(o.data.empty() ? "." : o.data, o.root.empty() ? defaultRootDirectory() : o.root);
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
// back ends.
int runHeadless(const Options& o, Script script, SimulatedClock& clock, std::ostream& report,
                const std::string& snapshot) {
  DiskFiles files = diskFiles(o);
  SeededRandom random;
  const auto ports = openPorts(o, "mem", "mem", clock);
  HeadlessPlatform platform(clock, files, random, *ports, o.com1.empty(), o.com2.empty());
  prepareScreen(platform.screen, o);
  ScriptRunner runner(std::move(script), platform, report);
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
  SimulatedClock clock;
  return runHeadless(o, std::move(script), clock, std::cout, o.snapshot);
}

// The start-up run headless for a few simulated seconds from the real time of day, and its
// screen written as a picture: what a machine without a display shows of the station.
int runHeadlessStartUp(const Options& o) {
  const std::string path = o.snapshot.empty() ? DEFAULT_SNAPSHOT : o.snapshot;
  Command boot;
  boot.verb = Verb::BOOT;
  boot.text = o.commandLine;
  Command run;
  run.verb = Verb::RUN;
  run.hundredths = START_UP_SECONDS * 100;
  RealClock real(o.utc);
  SimulatedClock clock;
  clock.set(real.date(), real.hundredths());
  std::ostringstream report;
  const int status = runHeadless(o, Script{"start-up", {boot, run}}, clock, report, path);
  if (status != 0) std::cerr << report.str();
  std::cout << "zeko: no window; the screen after the start-up is in " << path << "\n";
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
  RealClock real(o.utc);
  SimulatedClock clock;
  clock.set(real.date(), real.hundredths());
  // The tour names its pictures relative to the working directory.
  std::filesystem::current_path(tour);
  std::ostringstream report;
  const int status = runHeadless(o, std::move(script), clock, report, "");
  if (status != 0) std::cerr << report.str();
  std::cout << "zeko: no window; the demo tour's pictures are in " << tour.string() << "\n";
  return status;
}

// The device failures the error trap reports, on stderr: each once, however often the step
// that meets it fails again, so a TNC that stays away does not fill the terminal; after a
// different report (the TNC answering again), the same failure is said again.
class DeviceLog {
 public:
  void operator()(std::string_view what) {
    if (what == last_) return;
    last_ = what;
    std::cerr << "zeko: " << what << "\n";
  }

 private:
  std::string last_;
};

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

int runWindow(const Options& o, const std::function<int()>& withoutDisplay) {
  RealClock clock(o.utc);
  const auto ports = openPorts(o, DEFAULT_COM1, DEFAULT_COM2, clock);
  Screen screen;
  prepareScreen(screen, o);
  SdlSpeaker speaker;
  std::unique_ptr<SdlWindow> window;
  catchStopSignals();
  try {
    window = std::make_unique<SdlWindow>(
        screen,
        [&ports, &speaker](double seconds, int displayFd) {
          speaker.closeWhenSilent();
          sleepUntilDue(*ports, seconds, displayFd);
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
  Platform platform{screen, *window, *ports, clock, speaker, files, random, *window, o.commandLine};
  platform.fatalLog = [](std::string_view dump) { std::cerr << dump; };
  platform.deviceLog = DeviceLog();
  platform.freeMemory = availableMemory;
  const auto state = std::make_unique<State>(platform);
  int status = 0;
  try {
    startUpSequence(*state);
    if (!o.com2.empty() && !ports->opened(2)) {
      std::cerr << "zeko: COM2: " << o.com2 << " is not opened: the configuration has no sensor "
                << "on COM2: (Alt-C, D deletes it, and the next start asks the questions "
                << "again, the sensor among them); the station runs without it\n";
    }
    runMainLoop(*state);
  } catch (const ProgramExit& e) {
    status = e.status;
  }
  if (window->displayLost()) {
    std::cerr << "zeko: the display " << window->displayName()
              << " went away; the station ended as on closing its window\n";
  } else if (stopSignal() != 0) {
    std::cerr << "zeko: " << stopSignalName(stopSignal())
              << " came; the station ended as on closing its window\n";
  }
  if (!o.snapshot.empty()) writeSnapshot(screen, o.snapshot);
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
      if (o.headless) return runDemoTour(o);
      return runWindow(o, [&] { return runDemoTour(o); });
    }
    const std::string noCatalogue = o.data.empty() ? chooseDefaultData(o) : "";
    int status = 0;
    if (!o.script.empty()) {
      status = runScript(o);
    } else if (o.headless) {
      status = runHeadlessStartUp(o);
    } else {
      status = runWindow(o, [&] { return runHeadlessStartUp(o); });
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
