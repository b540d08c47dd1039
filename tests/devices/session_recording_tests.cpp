// Session recordings read back, and played as the built-in TNC: every byte restored, times
// across sessions, the lines that cannot be read, the line being written when the recording
// stopped, and the replay's lines arriving at their times on the station's clock.
#include <gtest/gtest.h>

#include <string>

#include "devices/session_recording.h"
#include "devices/session_replay.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

// Builds recording texts on one shared header, parses them, and plays the result back through a
// replayed COM1: line. The parser turns each readable line into a kind, a time in hundredths of a
// second and its restored bytes; the replay then hands the heard bytes to the port and puts sent
// and sensor lines in a separate list to show. Time moves only when a test advances the simulated
// clock, and the replay catches up when the port is looked at, so each test advances first, reads
// next and checks the shown list last. The header is four whole lines, which makes the first
// appended line number 5.
constexpr const char* HEADER =
    "# a comment\n"
    "recording\tZEKO 3.06\tN0ZEK\t2026-12-31 23:00:00 UTC\n"
    "clock\t1996-09-14 12:00:00.00\n"
    "config\t--com1 sim\n";

TEST(RecordingText, EveryByteIsWrittenPlainAndComesBack) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string text = escapeRecorded(all);
  for (const char c : text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail the range
    // check. Control bytes, 0x7F and 0x80 to 0x9F must all have been escaped.
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(u >= 0x20 && (u < 0x7F || u >= 0xA0)) << "byte " << int(u) << " written as is";
  }
  EXPECT_EQ(unescapeRecorded(text), all);
  EXPECT_EQ(escapeRecorded("a\r\n\x1b\x1a\t\\\x03z"), "a\\r\\n\\e\\z\\t\\\\\\x03z");
  // A backslash with nothing after it, an unknown letter, a single hex digit and a non-hex digit
  // each make the whole text unreadable, not just the escape.
  for (const char* bad : {"\\", "\\q", "\\x4", "\\xG0"})
    EXPECT_FALSE(unescapeRecorded(bad).has_value()) << bad;
}

TEST(RecordingText, EntriesOfEveryKindWithTheirTimes) {
  // A line that starts with its time was heard; other kinds put a tag before the time. Times
  // become hundredths, so 3.25 is 325, and the last entry at 4.20 gives the length of 420.
  const ParsedRecording r = parseRecording(std::string(HEADER) +
                                           "0.50\tcmd:\n"
                                           "sent\t1.00\tMYCALL N0ZEK\\r\n"
                                           "3.25\t\\nK1AB>BEACON:a \\\\ b \\e\n"
                                           "cut\t4.00\tW1CUT>BEA\n"
                                           "sensor\t4.10\t$GPRMC,1\n"
                                           "sent2\t4.20\tX\\r\n");
  ASSERT_TRUE(r.isRecording);
  EXPECT_TRUE(r.problems.empty());
  ASSERT_TRUE(r.startDate.has_value());
  EXPECT_EQ(r.startDate->year, 1996);
  // An hour is 360000 hundredths, so noon is 4320000 after midnight.
  EXPECT_EQ(r.startHundredths, 12 * 360000);
  EXPECT_EQ(r.lengthHundredths, 420);
  ASSERT_EQ(r.entries.size(), 6u);
  const RecordedKind kinds[] = {RecordedKind::HEARD, RecordedKind::SENT,   RecordedKind::HEARD,
                                RecordedKind::CUT,   RecordedKind::SENSOR, RecordedKind::SENT2};
  const std::int64_t times[] = {50, 100, 325, 400, 410, 420};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(r.entries[i].kind, kinds[i]) << i;
    EXPECT_EQ(r.entries[i].atHundredths, times[i]) << i;
  }
  // A sent line carries its own carriage return as an escape, while a heard line is stored without
  // one and gets it from the replay.
  EXPECT_EQ(r.entries[1].bytes, "MYCALL N0ZEK\r");
  EXPECT_EQ(r.entries[2].bytes, "\nK1AB>BEACON:a \\ b \x1b");
}

TEST(RecordingText, ProblemsAreListedOnceWithTheirLinesAndSkipped) {
  const ParsedRecording r = parseRecording(std::string(HEADER) +  // lines 1-4
                                           "1.00\tfirst\n"
                                           "soon\tnot a time\n"
                                           "no tab here\n"
                                           "2.00\tbad escape \\q\n"
                                           "0.50\tearlier than the one before\n"
                                           "3.00\tlast whole line\n"
                                           "4.00\tbeing written when the power w");
  ASSERT_EQ(r.problems.size(), 4u);
  EXPECT_EQ(r.problems[0].lineNumber, 6);
  EXPECT_EQ(r.problems[1].lineNumber, 7);
  EXPECT_EQ(r.problems[2].lineNumber, 8);
  EXPECT_EQ(r.problems[3].lineNumber, 11);
  EXPECT_EQ(r.problems[3].reason, "cut off before its end");
  EXPECT_EQ(r.backwardsAtLine, 9);
  ASSERT_EQ(r.entries.size(), 3u);
  EXPECT_EQ(r.entries.back().bytes, "last whole line");
  // The unfinished line at 4.00 does not count towards the length, which ends with the last whole
  // line at 3.00.
  EXPECT_EQ(r.lengthHundredths, 300);
}

TEST(RecordingText, ALaterSessionFollowsTheEarlierAndDemoTrafficIsNoRecording) {
  const ParsedRecording r =
      parseRecording(std::string(HEADER) + "5.00\tone\n" + HEADER + "0.00\ttwo\n2.00\tthree\n");
  ASSERT_EQ(r.entries.size(), 3u);
  // The second session's times start from the first one's length of 5.00, so its 0.00 and 2.00
  // become 500 and 700. Its restart at zero is therefore not a step backwards.
  EXPECT_EQ(r.entries[1].atHundredths, 500);
  EXPECT_EQ(r.entries[2].atHundredths, 700);
  EXPECT_EQ(r.backwardsAtLine, 0);
  EXPECT_EQ(r.startHundredths, 12 * 360000);

  // Without a recording line the text is left alone: its backslash before a space would be a bad
  // escape in a recording, yet no problem is listed.
  const ParsedRecording demo = parseRecording("loop\t60\n1.5\tK1AB>ZEKO:hi \\ there\n");
  EXPECT_FALSE(demo.isRecording);
  EXPECT_TRUE(demo.entries.empty());
  EXPECT_TRUE(demo.problems.empty());
}

// Everything the replay's COM1: has delivered by now.
std::string readAll(SerialChannel& line) {
  std::string bytes;
  line.readAppend(bytes, line.bytesWaiting());
  return bytes;
}

TEST(SessionReplay, LinesArriveAtTheirTimesOnTheRecordingsClock) {
  SimulatedClock clock;
  clock.set({1996, 9, 14}, 12 * 360000);
  // The station opens COM1: two seconds after the recording began.
  clock.advance(200);
  SessionReplay replay(clock,
                       parseRecording(std::string(HEADER) + "1.00\tcmd:\n"
                                                            "sent\t2.50\tMYCALL N0ZEK\\r\n"
                                                            "3.00\t\\nK1AB>BEACON:one\\x03\n"
                                                            "cut\t4.00\tW1CUT>BEA\n"
                                                            "sensor\t4.50\t$GPGGA,1\n"
                                                            "5.00\tCON:two\n"),
                       2048);
  auto line = replay.open(2048);
  EXPECT_EQ(replay.length(), 500);
  EXPECT_EQ(replay.position(), 200);
  // What fell due before the port opened waits for it.
  EXPECT_EQ(readAll(*line), "cmd:\r");
  // What the station writes is neither echoed nor answered, since the recording already holds the
  // answers.
  line->write("anything at all\r");
  EXPECT_EQ(readAll(*line), "");
  // This reaches 2.99: past the sent line at 2.50, which is only shown, and one hundredth short of
  // the heard line at 3.00.
  clock.advance(99);
  EXPECT_EQ(readAll(*line), "");
  ASSERT_EQ(replay.shown().size(), 1u);
  EXPECT_EQ(replay.shown().back(), "Sent: MYCALL N0ZEK\\r");
  // Shown lines pile up until the caller clears them; without this the count of one further down
  // would be two.
  replay.shown().clear();
  clock.advance(1);
  EXPECT_EQ(readAll(*line), "\nK1AB>BEACON:one\x03\r");
  clock.advance(100);
  // A line recorded as cut comes without a carriage return, just as it broke off.
  EXPECT_EQ(readAll(*line), "W1CUT>BEA");
  EXPECT_FALSE(replay.finished());
  clock.advance(100);
  // The replay moves on as the station looks at its port.
  EXPECT_EQ(readAll(*line), "CON:two\r");
  ASSERT_EQ(replay.shown().size(), 1u);
  EXPECT_EQ(replay.shown().back(), "Sensor: $GPGGA,1");
  EXPECT_TRUE(replay.finished());
}

TEST(SessionReplay, ALineWaitsWhileTheReceiveBufferIsFull) {
  SimulatedClock clock;
  clock.set({1996, 9, 14}, 12 * 360000);
  SessionReplay replay(
      clock, parseRecording(std::string(HEADER) + "0.00\t0123456789\n0.00\tabcdefghij\n"), 16);
  auto line = replay.open(16);
  // Each line is ten characters and a carriage return, so two need 22 bytes and only the first
  // fits in 16.
  EXPECT_EQ(line->bytesWaiting(), 11);
  // Six bytes stay behind, and 6 + 11 is 17, still one too many, so the next read gets only the
  // rest of the first line.
  EXPECT_EQ(line->read(5), "01234");
  // The second line moves in once the first has been read.
  EXPECT_EQ(line->read(20), "56789\r");
  EXPECT_EQ(line->read(20), "abcdefghij\r");
}

TEST(SessionReplay, DemoTrafficIsPlayedOnceByTheBuiltInTnc) {
  SimulatedClock clock;
  DemoTraffic traffic;
  traffic.lines = {{100, "K1AB>BEACON:first"}, {300, "K2AB>BEACON:second"}};
  traffic.loopHundredths = 400;
  SessionReplay replay(clock, traffic, 2048);
  auto tnc = replay.open(2048);
  // The built-in TNC starts in command mode: conversing, it prints what it hears.
  tnc->write("conv\r");
  // Ten seconds would be two and a half rounds of the four-second loop, but the replay is finished
  // after one.
  clock.advance(1000);
  // The read also holds what the TNC printed on starting, so the lines are searched for, not
  // compared whole.
  std::string heard = readAll(*tnc);
  EXPECT_NE(heard.find("K1AB>BEACON:first"), std::string::npos) << heard;
  EXPECT_NE(heard.find("K2AB>BEACON:second"), std::string::npos) << heard;
  EXPECT_TRUE(replay.finished());
  clock.advance(1000);
  EXPECT_EQ(readAll(*tnc).find("K1AB"), std::string::npos) << "heard a second time";
}

}  // namespace
}  // namespace zeko
