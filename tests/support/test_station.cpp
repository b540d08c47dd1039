// A station over fake platform services, for tests.
#include "support/test_station.h"

#include <unistd.h>

#include "core/text.h"
#include "host/font.h"
#include "map/view.h"
#include "platform/error.h"

namespace zeko {

namespace {

std::string bareName(std::string_view name) {
  return std::string(name.substr(0, 1) == "\\" ? name.substr(1) : name);
}

std::string directoryOf(std::string_view name) {
  return name.substr(0, 1) == "\\" ? "\\" : "";
}

}  // namespace

// Looks the name up by its upper-cased key and checks the size against mostBytes before the
// contents are handed out; a missing file throws ERR_FILE_NOT_FOUND.
std::string MemoryFiles::read(std::string_view name, std::size_t mostBytes) {
  const auto file = files_.find(upper(name));
  if (file == files_.end()) throw ZekoError(ERR_FILE_NOT_FOUND, "no file " + std::string(name));
  checkFileSize(name, file->second.second.size(), mostBytes);
  return file->second.second;
}

bool MemoryFiles::exists(std::string_view name) {
  return files_.count(upper(name)) > 0;
}

void MemoryFiles::write(std::string_view name, std::string_view contents) {
  // Replaces the recorded spelling of the name as well as the contents.
  files_[upper(name)] = {std::string(name), std::string(contents)};
}

void MemoryFiles::append(std::string_view name, std::string_view contents) {
  // The lookup creates an empty entry for a missing file, so an empty recorded name marks a new
  // one; an existing file keeps its spelling.
  auto& file = files_[upper(name)];
  if (file.first.empty()) file.first = std::string(name);
  file.second += contents;
}

void MemoryFiles::remove(std::string_view name) {
  if (files_.erase(upper(name)) == 0)
    throw ZekoError(ERR_FILE_NOT_FOUND, "no file " + std::string(name));
}

void MemoryFiles::renameFile(std::string_view from, std::string_view to) {
  const auto file = files_.find(upper(from));
  if (file == files_.end()) throw ZekoError(ERR_FILE_NOT_FOUND, "no file " + std::string(from));
  // Keys ignore case, so renaming "a.txt" to "A.TXT" is refused too. This also keeps the two keys
  // different, without which the erase below would remove the renamed file.
  if (exists(to)) throw ZekoError(ERR_DEVICE_IO, std::string(to) + " exists");
  files_[upper(to)] = {std::string(to), std::move(file->second.second)};
  files_.erase(file);
}

std::vector<std::string> MemoryFiles::list(std::string_view pattern) {
  std::vector<std::string> names;
  const std::string directory = directoryOf(pattern);
  const std::string wanted = upper(bareName(pattern));
  // Matching uses the upper-cased keys, and names come back in key order with their recorded
  // spelling.
  for (const auto& [key, file] : files_)
    if (directoryOf(key) == directory && matchesFilePattern(bareName(key), wanted))
      names.push_back(bareName(file.first));
  return names;
}

float FixedRandom::next() {
  const float value = values_.front();
  // The last value is never popped, so front() always has one. After FixedRandom(0.5f) and
  // push(0.1f) the results are 0.5, 0.1, 0.1 and so on.
  if (values_.size() > 1) values_.pop_front();
  return value;
}

std::unique_ptr<SerialChannel> TestPorts::open(std::string_view deviceText,
                                               int receiveBufferBytes) {
  auto channel = std::make_unique<MemoryChannel>(receiveBufferBytes);
  const std::string port = upper(left(deviceText, 4));
  if (port == "COM1") {
    // The caller owns the channel; this pointer is valid only as long as the caller keeps it.
    com1 = channel.get();
  } else if (port == "COM2") {
    com2 = channel.get();
  } else {
    throw ZekoError(ERR_BAD_FILE_NAME, "no port " + std::string(deviceText));
  }
  return channel;
}

void TestPump::poll() {
  // Time moves before the hook runs, so the hook sees the new time.
  clock_.advance(1);
  if (onPoll) onPoll();
}

TestStation::TestStation() {
  // Noon in hundredths of a second, 4,320,000; the time stamps below are written out to agree with
  // it.
  clock.set({1996, 9, 14}, 12 * 3600 * 100);
  s.settings.myCall = CALLSIGN;
  s.settings.tncPresent = ON;
  s.tables.PositList[0] = padTo(CALLSIGN, 10);
  s.tables.LatestList[0] = padTo(CALLSIGN, 10);
  s.frame.dayTimeStamp = "141200";
  s.frame.dayTimeStampSp = "141200 ";
  s.frame.entryTimeStamp = "@141200";
  // The first beacon and position are due 2 seconds after start-up.
  s.transmit.bcnNextDue = s.timer() + FIRST_TX_DELAY;
  s.transmit.posNextDue = s.timer() + FIRST_TX_DELAY;
  s.transmit.lastSchedulerTime = s.timer();
  // Opening the ports also sets com1 and com2, which tnc() and sensor() dereference.
  s.channels.tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  s.channels.sensor = ports.open("COM2:4800,N,8,1,CS0,DS0,CD0", 1024);
  // The TNC on its in-memory line counts as set up at start-up.
  s.channels.tncUpCountAtInit = s.channels.tnc->upCount();
}

std::string TestStation::row(int row) const {
  return rtrim(screen.rowText(row));
}

void TestStation::runFor(double seconds) {
  // Converted to whole hundredths, so 14.5 seconds take 1450 polls; zero or less polls not at all.
  const std::int64_t until = clock.absoluteHundredths() + static_cast<std::int64_t>(seconds * 100);
  while (clock.absoluteHundredths() < until) pump.poll();
}

void TestStation::loadFonts() {
  loadScreenFonts(screen);
}

void TestStation::showMap(double lat, double lon, double rangeMiles) {
  s.map.mapCentreLat = lat;
  s.map.mapCentreLon = lon;
  s.map.viewRange = rangeMiles;
  s.frame.currentScreen = ScreenKind::Map;
  // Comes last because the redraw is given only the state, which must already hold the centre,
  // range and screen.
  selectMapAndRedraw(s);
}

ScratchFolder::ScratchFolder(std::string_view purpose)
    : path_(std::filesystem::temp_directory_path() /
            ("zeko-" + std::string(purpose) + "-" + std::to_string(::getpid()))) {
  // Process numbers are reused, so a folder of the same name may remain from an earlier run.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The overload with an error code reports failure without throwing, since an exception leaving a
  // destructor would end the process.
  std::filesystem::remove_all(path_, ignored);
}

// The paths are built from work, so it must stay declared before data and root.
StationFolders::StationFolders(std::string_view purpose, StationFiles contents)
    : work(purpose), data(work / "data"), root(work / "root"), files(data.string(), root.string()) {
  namespace fs = std::filesystem;
  const fs::path source(ZEKO_SOURCE_DIR);
  // The recursive copy creates the data directory itself and puts the contents of maps straight
  // into it; only the other branch has to create it.
  if (contents.bundledMaps)
    fs::copy(source / "data" / "maps", data, fs::copy_options::recursive);
  else
    fs::create_directories(data);
  // Must come before the configuration is copied, as copy_file does not create the target's
  // directory.
  fs::create_directories(root);
  if (contents.demoConfiguration)
    fs::copy_file(source / "data" / "demo" / "CFIG214.ZEK", root / "CFIG214.ZEK");
}

}  // namespace zeko
