// A station over fake platform services, for tests.
#include "support/test_station.h"

#include "core/text.h"
#include "host/font.h"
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

std::string MemoryFiles::read(std::string_view name) {
  const auto file = files_.find(upper(name));
  if (file == files_.end()) throw ZekoError(ERR_FILE_NOT_FOUND, "no file " + std::string(name));
  return file->second.second;
}

bool MemoryFiles::exists(std::string_view name) {
  return files_.count(upper(name)) > 0;
}

void MemoryFiles::write(std::string_view name, std::string_view contents) {
  files_[upper(name)] = {std::string(name), std::string(contents)};
}

void MemoryFiles::append(std::string_view name, std::string_view contents) {
  auto& file = files_[upper(name)];
  if (file.first.empty()) file.first = std::string(name);
  file.second += contents;
}

void MemoryFiles::remove(std::string_view name) {
  if (files_.erase(upper(name)) == 0)
    throw ZekoError(ERR_FILE_NOT_FOUND, "no file " + std::string(name));
}

std::vector<std::string> MemoryFiles::list(std::string_view pattern) {
  std::vector<std::string> names;
  const std::string directory = directoryOf(pattern);
  const std::string wanted = upper(bareName(pattern));
  for (const auto& [key, file] : files_)
    if (directoryOf(key) == directory && matchesFilePattern(bareName(key), wanted))
      names.push_back(bareName(file.first));
  return names;
}

float FixedRandom::next() {
  const float value = values_.front();
  if (values_.size() > 1) values_.pop_front();
  return value;
}

std::unique_ptr<SerialChannel> TestPorts::open(std::string_view deviceText,
                                               int receiveBufferBytes) {
  auto channel = std::make_unique<MemoryChannel>(receiveBufferBytes);
  const std::string port = upper(left(deviceText, 4));
  if (port == "COM1") {
    com1 = channel.get();
  } else if (port == "COM2") {
    com2 = channel.get();
  } else {
    throw ZekoError(ERR_BAD_FILE_NAME, "no port " + std::string(deviceText));
  }
  return channel;
}

void TestPump::poll() {
  clock_.advance(1);
  if (onPoll) onPoll();
}

TestStation::TestStation() {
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
  s.channels.tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  s.channels.sensor = ports.open("COM2:4800,N,8,1,CS0,DS0,CD0", 1024);
  // The TNC on its in-memory line counts as set up at start-up.
  s.channels.tncUpCountAtInit = s.channels.tnc->upCount();
}

std::string TestStation::row(int row) const {
  return rtrim(screen.rowText(row));
}

void TestStation::runFor(double seconds) {
  const std::int64_t until = clock.absoluteHundredths() + static_cast<std::int64_t>(seconds * 100);
  while (clock.absoluteHundredths() < until) pump.poll();
}

void TestStation::loadFonts() {
  loadScreenFonts(screen);
}

}  // namespace zeko
