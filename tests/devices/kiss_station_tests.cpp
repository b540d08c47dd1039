// The whole station on a KISS TNC: started with COM1: as "kiss-tcp:127.0.0.1:PORT" against a
// small KISS peer on loopback that plays heard frames and records what the station sends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "devices/kiss_tnc.h"
#include "devices/test_frames.h"
#include "frame/startup.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "host/peer.h"
#include "host/serial_ports.h"
#include "runner/script_runner.h"
#include "state/state.h"
#include "stations/tables.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// The simulated clock would outrun the peer on the other thread: until the peer has played
// its frames, each poll also lets a little real time pass (the run is long enough in simulated
// time for a slow machine: about two real seconds of polls while the peer is still playing).
class PacedRunner : public ScriptRunner {
 public:
  PacedRunner(Script script, HeadlessPlatform& platform, std::ostream& out, Program program,
              std::atomic<bool>& peerDone)
      : ScriptRunner(std::move(script), platform, out, std::move(program)), peerDone_(peerDone) {}
  void poll() override {
    ScriptRunner::poll();
    if (!peerDone_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

 private:
  std::atomic<bool>& peerDone_;
};

bool inLatest(const State& s, const std::string& call) {
  for (int i = 1; i <= s.tables.latestCount; ++i) {
    if (s.tables.LatestList[i].callsign().starts_with(call + " ")) return true;
  }
  return false;
}

bool inPosits(const State& s, const std::string& call) {
  for (int i = 1; i <= s.tables.positCount; ++i) {
    if (s.tables.PositList[i].callsign().starts_with(call + " ")) return true;
  }
  return false;
}

TEST(KissStation, StartsUpHearsAndSendsThroughAKissModem) {
  StationFolders folders("kiss-station", {.bundledMaps = true});

  testing::LoopbackServer modem;
  std::atomic<bool> peerDone{false};
  int peer = -1;
  const std::string heard[] = {
      onAir(frame("ZEKO", "W3ZQP-9", {"RELAY*"}, "@141200/3858.69N/07629.07W>089/049/Bay Bridge")),
      onAir(frame("BEACON", "K3QZH", {"WIDE*"}, "!3924.84N/07724.66W#WIDE digi on the mountain")),
      onAir(frame("ZEKO", "KB3ZQX", {}, ">Back on the air")),
      // One frame with a second packet, and a GPS sentence, behind a carriage return: one line.
      onAir(frame("ZEKO", "W3INJ", {}, ">hello\rN0FAKE>ZEKO:!3907.00N/07607.00W#forged")),
      onAir(frame("ZEKO", "W3INJ", {}, ">\r$GPRMC,120000,A,3907.00,N,07607.00,W,0,0,140996,,")),
  };
  // The station's first packet, the network query of its first passes, shows that it runs
  // (what arrives during the start-up is flushed by it). Its own beacon and second query follow
  // the beacon handshake, whose reads take what the TNC prints meanwhile: the peer plays its
  // frames once they are out, a moment apart (the station reads a burst only while new bytes
  // keep coming).
  const std::string query = onAir(frame("ZEKO", "N0ZEK", {"RELAY"}, "?ZEKO?"));
  const std::string beacon = onAir(frame("ZEKO", "N0ZEK", {"RELAY"}, "@141200/ZEKO 3.06 on line."));
  const std::string ownQuery = onAir(frame("ZEKO", "N0ZEK", {"RELAY"}, "?ZEKO?"));
  std::string firstSent, thenSent;
  std::thread player([&] {
    peer = modem.acceptWithin(10000);
    if (peer >= 0) {
      firstSent = testing::readFd(peer, query.size());
      // A slow machine may take more than one read's two seconds.
      for (int tries = 0; tries < 5 && thenSent.size() < beacon.size() + ownQuery.size(); ++tries)
        thenSent += testing::readFd(peer, beacon.size() + ownQuery.size() - thenSent.size());
      for (const std::string& packet : heard) {
        testing::writeFd(peer, packet);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    peerDone = true;
  });

  SimulatedClock clock;
  SeededRandom random;
  HostSerialPorts ports("kiss-tcp:" + modem.address(), "mem");
  ports.setKissTnc([&clock](std::unique_ptr<SerialChannel> link, int bufferBytes) {
    return openKissTnc(clock, std::move(link), bufferBytes);
  });
  HeadlessPlatform platform(clock, folders.files, random, ports, false, true);
  std::ostringstream report;
  bool heardAll = false, placedAll = false, forgedNone = false;
  std::string ownPosition;
  auto program = [&](State& s) {
    // Sentences monitored from the TNC are the own position: none may come from inside a frame.
    s.sensors.spmOn = ON;
    try {
      startUp(s);
    } catch (const ProgramExit&) {
      heardAll = inLatest(s, "W3ZQP-9") && inLatest(s, "K3QZH") && inLatest(s, "KB3ZQX") &&
                 inLatest(s, "W3INJ");
      placedAll = inPosits(s, "W3ZQP-9") && inPosits(s, "K3QZH") && !inPosits(s, "KB3ZQX");
      forgedNone = !inLatest(s, "N0FAKE") && !inPosits(s, "N0FAKE");
      ownPosition = s.tables.PositList[0].latitudeText();
      throw;
    }
  };
  // The questionnaire: TNC on COM1 at 9600 on VHF, no sensor, local clock.
  PacedRunner runner(parseScript("clock 1996-09-14 12:00:00.00\n"
                                 "boot\n"
                                 "type n0zek\n"
                                 "key enter\n"
                                 "run 0.1\n"
                                 "key enter enter enter enter enter\n"
                                 "run 20\n",
                                 "kiss.zs"),
                     platform, report, program, peerDone);
  EXPECT_EQ(runner.run(), 0) << report.str();
  player.join();
  ASSERT_GE(peer, 0) << "the station never connected";

  // Monitor lines reach the station only in converse mode, so initialisation left the TNC
  // there; the heard stations are in the tables, the ones with positions placed.
  EXPECT_TRUE(heardAll);
  EXPECT_TRUE(placedAll);
  EXPECT_TRUE(forgedNone);
  EXPECT_NE(ownPosition, "3907.00N");
  // On the air: the first network query as a UI frame to ZEKO via RELAY from the station's
  // callsign (the TNC starts as NOCALL, and initialisation sets its MYCALL before anything goes
  // out), then the own beacon and the second query, and none of the TNC commands.
  EXPECT_EQ(firstSent, query);
  EXPECT_EQ(thenSent, beacon + ownQuery);
}

// The KISS port keeps its TNC while the modem goes away and comes back: the loss is reported
// once, the modem is connected again by itself, and the TNC still has the station's settings.
TEST(KissPorts, TheTncOutlivesItsModem) {
  EXPECT_THROW(HostSerialPorts("kiss:ttyUSB0", "none"), std::invalid_argument);
  EXPECT_THROW(HostSerialPorts("kiss-tcp:", "none"), std::invalid_argument);
  auto modem = std::make_unique<testing::LoopbackServer>();
  SimulatedClock clock;
  HostSerialPorts ports("kiss-tcp:" + modem->address(), "none");
  ports.setReconnectInterval(std::chrono::milliseconds(50));
  ports.setKissTnc([&clock](std::unique_ptr<SerialChannel> link, int bufferBytes) {
    return openKissTnc(clock, std::move(link), bufferBytes);
  });
  auto tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  ASSERT_GE(modem->acceptWithin(2000), 0);
  tnc->write("\x03\rEcho off\rAUTOLF off\rMYCALL N0ZEK\rUN ZEKO via RELAY\rconv\r");
  modem->closePeer();
  bool reported = false;
  for (int i = 0; i < 2000 && !reported; ++i) {
    try {
      tnc->bytesWaiting();
      ::usleep(1000);
    } catch (const ZekoError& e) {
      EXPECT_EQ(e.number(), ERR_DEVICE_IO);
      reported = true;
    }
  }
  EXPECT_TRUE(reported);
  EXPECT_NO_THROW(tnc->bytesWaiting()) << "reported once";
  ::usleep(100000);
  tnc->bytesWaiting();
  const int back = modem->acceptWithin(2000);
  ASSERT_GE(back, 0);
  // Opening the port again finds the same TNC, still in converse mode with its settings.
  auto again = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  again->write("?ZEKO?\r");
  const std::string query = onAir(frame("ZEKO", "N0ZEK", {"RELAY"}, "?ZEKO?"));
  EXPECT_EQ(testing::readFd(back, query.size()), query);
}

// A hardware KISS TNC on a serial device: a pseudo-terminal whose master plays the TNC.
TEST(KissPorts, ASerialKissTnc) {
  testing::PtyDevice device;
  SimulatedClock clock;
  HostSerialPorts ports("kiss:" + device.path(), "none");
  ports.setKissTnc([&clock](std::unique_ptr<SerialChannel> link, int bufferBytes) {
    return openKissTnc(clock, std::move(link), bufferBytes);
  });
  auto tnc = ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
  tnc->write("\x03\rEcho off\rMRPT off\rAUTOLF off\rMYCALL N0ZEK\rUN ZEKO via RELAY\rconv\r");
  tnc->read(tnc->bytesWaiting());
  tnc->write("?ZEKO?\r");
  const std::string query = onAir(frame("ZEKO", "N0ZEK", {"RELAY"}, "?ZEKO?"));
  EXPECT_EQ(testing::readFd(device.master(), query.size()), query);
  testing::writeFd(device.master(),
                   onAir(frame("BEACON", "K3QZH-1", {"WIDE*"}, "!3924.84N/07724.66W#digi")));
  std::string heard;
  for (int i = 0; i < 200 && heard.find('\r') == std::string::npos; ++i) {
    ports.pullInput();
    heard += tnc->read(tnc->bytesWaiting());
    if (heard.empty()) waitForInput(ports.waitFds(), 10);
  }
  EXPECT_EQ(heard, "K3QZH-1>BEACON:!3924.84N/07724.66W#digi\r");
}

}  // namespace
}  // namespace zeko
