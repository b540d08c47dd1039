// The session recording on disk: the header, each port's lines as their CRs come, what the
// station wrote, a line read in pieces or never ended, a continued file, a file that cannot be
// written (a full disk, a size limit reached in the middle) and a pseudo-terminal TNC whose
// every byte comes back out of the recording.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <type_traits>

#include "devices/memory_channel.h"
#include "devices/session_recording.h"
#include "headless/simulated_clock.h"
#include "host/pty_channel.h"
#include "host/session_recorder.h"
#include "peer.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

// The program's handle on a line the test also holds, as the ports give it.
template <typename Line>
struct Held : SerialChannel {
  explicit Held(std::shared_ptr<Line> held) : line(std::move(held)) {}
  int bytesWaiting() override {
    if constexpr (std::is_base_of_v<HostChannel, Line>) line->pull();
    return line->bytesWaiting();
  }
  std::string read(int n) override { return line->read(n); }
  void write(std::string_view text) override { line->write(text); }
  std::shared_ptr<Line> line;
};

class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("zeko-recorder-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    fs::remove(path_);
    clock_.set({1996, 9, 14}, 12 * 360000);
  }
  void TearDown() override { fs::remove(path_); }

  std::unique_ptr<SessionRecorder> recorder(const std::string& path) {
    return std::make_unique<SessionRecorder>(path, clock_, [] {
      return SessionRecorder::Header{"3.06", "N0ZEK", "--com1 sim\nline 2"};
    });
  }
  std::string contents() const {
    std::ifstream file(path_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path path_;
  SimulatedClock clock_;
};

TEST_F(SessionRecorderTest, LinesOfBothPortsAndWhatWasWrittenWithTheirTimes) {
  auto rec = recorder(path_.string());
  auto tnc = std::make_shared<MemoryChannel>(2048);
  auto sensor = std::make_shared<MemoryChannel>(2048);
  auto com1 = rec->tap(1, std::make_unique<Held<MemoryChannel>>(tnc));
  auto com2 = rec->tap(2, std::make_unique<Held<MemoryChannel>>(sensor));
  EXPECT_TRUE(rec->stopped().empty());

  clock_.advance(50);
  com1->write("MYCALL N0ZEK\r");
  tnc->feed("\ncmd:");
  com1->read(100);
  clock_.advance(25);
  com1->write("conv\r");
  // A line read in three pieces is one line at the time its CR came.
  tnc->feed("K1AB>BEA");
  std::string into;
  com1->readAppend(into, com1->bytesWaiting());
  clock_.advance(10);
  tnc->feed("CON:with \x1b and \\\rK2AB");
  com1->readAppend(into, com1->bytesWaiting());
  clock_.advance(10);
  tnc->feed(">BEACON:two\r");
  com1->read(100);
  // The sensor, a byte at a time.
  for (const char c : std::string("$GPGGA,1\r")) {
    sensor->feed(std::string(1, c));
    com2->read(1);
  }
  clock_.advance(10);
  // Nothing more comes for a second: the bytes stand as a cut line, at their time.
  tnc->feed("W1CUT>BEA");
  com1->read(100);
  clock_.advance(100);
  com1->bytesWaiting();
  rec.reset();

  const std::string text = contents();
  EXPECT_NE(text.find("recording\tZEKO 3.06\tN0ZEK\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\nclock\t1996-09-14 12:00:00.00\nconfig\t--com1 sim\nconfig\tline 2\n"),
            std::string::npos)
      << text;
  const std::string entries = text.substr(text.find("sent\t"));
  EXPECT_EQ(entries,
            "sent\t0.50\tMYCALL N0ZEK\\r\n"
            "cut\t0.50\t\\ncmd:\n"
            "sent\t0.75\tconv\\r\n"
            "0.85\tK1AB>BEACON:with \\e and \\\\\n"
            "0.95\tK2AB>BEACON:two\n"
            "sensor\t0.95\t$GPGGA,1\n"
            "cut\t1.05\tW1CUT>BEA\n");
  const ParsedRecording parsed = parseRecording(text);
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.entries.size(), 7u);
}

TEST_F(SessionRecorderTest, AnExistingFileIsContinuedWithANewHeader) {
  for (int session = 0; session < 2; ++session) {
    auto rec = recorder(path_.string());
    auto com1 = rec->tap(1, std::make_unique<MemoryChannel>(2048));
    com1->write("session\r");
    clock_.advance(100);
  }
  const ParsedRecording parsed = parseRecording(contents());
  ASSERT_EQ(parsed.entries.size(), 2u);
  EXPECT_EQ(parsed.entries[1].atHundredths, 0);
  std::size_t headers = 0;
  for (std::size_t at = 0; (at = contents().find("\nrecording\t", at)) != std::string::npos; ++at)
    ++headers;
  EXPECT_EQ(headers, 2u);
}

TEST_F(SessionRecorderTest, AFullDiskStopsTheRecordingAndSaysWhyWhileTheLineGoesOn) {
  auto rec = recorder("/dev/full");
  auto com1 = rec->tap(1, std::make_unique<MemoryChannel>(2048));
  EXPECT_EQ(rec->stopped(), "disk full");
  EXPECT_NO_THROW(com1->write("still sent\r"));
  auto missing = recorder((path_ / "no" / "such" / "folder").string());
  missing->start();
  EXPECT_EQ(missing->stopped(), "No such file or directory");
}

TEST_F(SessionRecorderTest, TheDiskFillingInTheMiddleLeavesWholeLinesThatReplay) {
  auto rec = recorder(path_.string());
  auto tnc = std::make_shared<MemoryChannel>(100000);
  auto com1 = rec->tap(1, std::make_unique<Held<MemoryChannel>>(tnc));
  // The file may grow by 1000 bytes more: the write that would pass that fails.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = static_cast<rlim_t>(fs::file_size(path_) + 1000);
  ::setrlimit(RLIMIT_FSIZE, &small);
  int lines = 0;
  for (; lines < 100 && rec->stopped().empty(); ++lines) {
    tnc->feed("K1AB>BEACON:line " + std::to_string(lines) + " of the busy channel\r");
    com1->read(1000);
    clock_.advance(1);
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(rec->stopped(), "File too large");
  EXPECT_LT(lines, 100);
  tnc->feed("K1AB>BEACON:after\r");
  EXPECT_EQ(com1->read(1000), "K1AB>BEACON:after\r");
  const ParsedRecording parsed = parseRecording(contents());
  EXPECT_TRUE(parsed.problems.empty());
  ASSERT_GT(parsed.entries.size(), 10u);
  EXPECT_EQ(
      parsed.entries.back().bytes,
      "K1AB>BEACON:line " + std::to_string(parsed.entries.size() - 1) + " of the busy channel");
}

// Every byte a TNC on a pseudo-terminal sends, control bytes and all, comes back out of the
// recording, and so does everything the station wrote to it.
TEST_F(SessionRecorderTest, APseudoTerminalTncIsRecordedByteForByte) {
  ::testing::internal::CaptureStderr();
  auto pty = std::make_shared<PtyChannel>("COM1:", 4096);
  ::testing::internal::GetCapturedStderr();
  auto rec = recorder(path_.string());
  auto com1 = rec->tap(1, std::make_unique<Held<PtyChannel>>(pty));
  const int peer = ::open(pty->slaveName().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(peer, 0);
  std::mt19937 random(27);
  std::string sent;
  for (int i = 0; i < 300; ++i) {
    std::string line;
    const int length = static_cast<int>(random() % 90);
    for (int j = 0; j < length; ++j) line += static_cast<char>(random() % 256);
    sent += line + "\r";
  }
  sent += "and a last line without its end";
  std::string heard;
  std::size_t at = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (heard.size() < sent.size() && std::chrono::steady_clock::now() < deadline) {
    if (at < sent.size()) {
      const std::size_t piece = std::min<std::size_t>(sent.size() - at, 1 + random() % 200);
      testing::writeFd(peer, sent.substr(at, piece));
      at += piece;
    }
    if (const int waiting = com1->bytesWaiting()) heard += com1->read(waiting);
    clock_.advance(1);
    ::usleep(200);
  }
  com1->write("MYCALL N0ZEK\r\x03");
  ::close(peer);
  ASSERT_EQ(heard, sent);
  rec.reset();

  const ParsedRecording parsed = parseRecording(contents());
  EXPECT_TRUE(parsed.problems.empty());
  std::string replayed, written;
  for (const RecordedEntry& e : parsed.entries) {
    if (e.kind == RecordedKind::HEARD) replayed += e.bytes + "\r";
    if (e.kind == RecordedKind::CUT) replayed += e.bytes;
    if (e.kind == RecordedKind::SENT) written += e.bytes;
  }
  EXPECT_EQ(replayed, sent);
  EXPECT_EQ(written, "MYCALL N0ZEK\r\x03");
  // Nothing in the file would break a line or a terminal.
  for (const char c : contents()) {
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || c == '\t' || (u >= 0x20 && (u < 0x7F || u >= 0xA0)));
    if (!(c == '\n' || c == '\t' || (u >= 0x20 && (u < 0x7F || u >= 0xA0)))) break;
  }
}

}  // namespace
}  // namespace zeko
