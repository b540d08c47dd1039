// The Morse announcement, read back from the recorded tones: the patterns, the unit and the
// character gap, the parts of a beacon line that are not sent, the switch, and the wait for
// room in the speaker's queue that loses no tone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "road/heard_lines.h"
#include "stations/tables.h"
#include "support/test_station.h"
#include "transmit/morse.h"

namespace zeko {
namespace {

class MorseTest : public ::testing::Test {
 protected:
  // The tones from `from` on as text: "-" a unit of tone, "." a unit of silence, "|" the
  // gap after a character; anything else is shown by its frequency and length.
  std::string played(std::size_t from = 0) const {
    std::string text;
    const auto& tones = station.speaker.tones();
    for (std::size_t i = from; i < tones.size(); ++i) {
      const ToneRecord& t = tones[i];
      if (t.frequencyHz == MORSE_TONE && t.ticks == unit)
        text += '-';
      else if (t.frequencyHz == MORSE_SILENT_TONE && t.ticks == unit)
        text += '.';
      else if (t.frequencyHz == MORSE_SILENT_TONE && t.ticks == MORSE_CHAR_GAP)
        text += '|';
      else
        text += "[" + std::to_string(t.frequencyHz) + "/" + std::to_string(t.ticks) + "]";
    }
    return text;
  }

  TestStation station;
  State& s = station.s;
  double unit = 1;
};

struct PatternCase {
  const char* text;
  const char* tones;
};

TEST_F(MorseTest, CharactersPlayTheirPatternsAndThoseWithoutOneAreSilent) {
  const PatternCase cases[] = {
      {"9", "---.---.---.---.-|"},
      {"a", "-.---|"},
      {"0", "---.---.---.---.---|"},
      {"?", "-.-.---.---.-.-|"},
      {"/", "---.-.-.---.-|"},
      {" ", "........|"},
      {":{}", ""},
      {"e:{t", "-|---|"},
  };
  for (const PatternCase& c : cases) {
    const std::size_t from = station.speaker.tones().size();
    playMorse(s, c.text, 15);
    EXPECT_EQ(played(from), c.tones) << c.text;
  }
}

TEST_F(MorseTest, UnitIsSpeedOverFifteenTicksAndTheGapStaysThree) {
  unit = 2;
  playMorse(s, "et", 30);
  EXPECT_EQ(played(), "-|---|");
}

// The patterns of what "de K3Z" and the blanks after it play.
constexpr const char* DE_K3Z = "---.-.-|-|........|---.-.---|-.-.-.---.---|---.---.-.-|";
constexpr const char* WORD_SPACE = "........|";

std::string wordSpaces(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += WORD_SPACE;
  return text;
}

TEST_F(MorseTest, BeaconLineSkipsItsTimesAndMessageLineGoesWhole) {
  s.transmit.cwIdOn = ON;
  Tables& t = s.tables;
  // A beacon: "de", the callsign and the text from its ninth character (the "E").
  t.AllBeaconList[++t.allCount] = "K3Z       141200 @141130/E";
  announceInMorse(s);
  EXPECT_EQ(played(), DE_K3Z + wordSpaces(6) + "-|");
  EXPECT_EQ(station.row(1), std::string(59, ' ') + " Paused - Sending CW");
  EXPECT_EQ(station.row(25), "    K3Z       141200 @141130/E");
  // A message line, its ":" in column 11: everything, the ":" silent.
  const std::size_t from = station.speaker.tones().size();
  t.AllBeaconList[++t.allCount] = "K3Z       :E";
  announceInMorse(s);
  EXPECT_EQ(played(from), DE_K3Z + wordSpaces(7) + "-|");
}

TEST_F(MorseTest, NothingIsShownOrPlayedWithTheSwitchOff) {
  s.tables.AllBeaconList[++s.tables.allCount] = "K3Z       141200 @141130/E";
  announceInMorse(s);
  EXPECT_EQ(played(), "");
  EXPECT_EQ(station.row(1), "");
  // Heard on the air, a new beacon and a message for the station.
  station.tnc().feed("K3ZQN>ZEKO:Monitoring\r\nW3ZQG>ZEKO:N0ZEK    :Hi{1\r\n");
  readPackets(s);
  readPackets(s);
  for (const ToneRecord& t : station.speaker.tones()) EXPECT_NE(t.frequencyHz, MORSE_SILENT_TONE);
  EXPECT_EQ(s.transmit.inMsgCount, 1);
}

// With Morse on, the new-beacon and new-message tones still sound, each ahead of its
// announcement, even while the announcement before fills the speaker's queue.
TEST_F(MorseTest, NewBeaconAndMessageTonesSoundBeforeTheirMorse) {
  s.transmit.cwIdOn = ON;
  station.tnc().feed(
      "K3ZQN>ZEKO:Monitoring\r\nW3ZQG>ZEKO:N0ZEK    :Hi{1\r\nK3ZQO>ZEKO:On the air\r\n");
  readPackets(s);
  readPackets(s);
  ASSERT_EQ(s.transmit.inMsgCount, 1);
  std::vector<double> signals;
  for (const ToneRecord& t : station.speaker.tones())
    if (t.frequencyHz != MORSE_TONE && t.frequencyHz != MORSE_SILENT_TONE)
      signals.push_back(t.frequencyHz);
  EXPECT_EQ(signals, (std::vector<double>{1200, 1000, 1200}));
  const std::string all = played();
  EXPECT_EQ(all.substr(0, 8), "[1200.00");
  EXPECT_NE(all.find("|[1000.00"), std::string::npos) << "the message tone after the first Morse";
}

TEST_F(MorseTest, StationWaitsForRoomInTheQueueAndLosesNoTone) {
  const double start = s.timer();
  playMorse(s, "0000000000", 15);
  // Ten characters of 19 units and a gap, back to back.
  const auto& tones = station.speaker.tones();
  ASSERT_EQ(tones.size(), 200u);
  EXPECT_EQ(played(), "---.---.---.---.---|" + std::string() + "---.---.---.---.---|" +
                          "---.---.---.---.---|---.---.---.---.---|---.---.---.---.---|" +
                          "---.---.---.---.---|---.---.---.---.---|---.---.---.---.---|" +
                          "---.---.---.---.---|---.---.---.---.---|");
  for (std::size_t i = 1; i < tones.size(); ++i) {
    const double end = tones[i - 1].startSeconds + tones[i - 1].ticks / TICKS_PER_SECOND;
    EXPECT_NEAR(tones[i].startSeconds, end, 1e-5) << i;
  }
  // It went on as soon as the last had been queued, so the queue was full then.
  const double lastStart = tones.back().startSeconds - start;
  EXPECT_GT(s.timer() - start, 0);
  EXPECT_LT(s.timer() - start, lastStart);
  EXPECT_FALSE(station.speaker.hasRoom());
}

}  // namespace
}  // namespace zeko
