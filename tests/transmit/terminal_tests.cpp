// The terminal modes and the TNC pages: what goes to the TNC before, during and after the TNC
// terminal, the backspace echo, the time-out, an incoming connect, the sensor terminal, the
// packet view, the WIDE alias and the other-TNC notes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "core/text.h"
#include "frame/keys.h"
#include "road/heard_lines.h"
#include "support/test_station.h"
#include "transmit/terminal.h"
#include "transmit/tnc_control.h"

namespace zeko {
namespace {

// Plays whole terminal sessions against a simulated station. Because a terminal call returns only
// when the session ends, the tests queue steps beforehand: keys, bytes from the TNC or sensor, and
// checks of the screen. The poll hook runs one step per poll once the terminal's banner has
// appeared. Afterwards the tests compare everything sent, which for a TNC session is framed by
// this opening and the closing below. The remaining tests cover the packet view, the alias and the
// help page.
constexpr const char* BEFORE = "\x03\rEcho ON\rFLOW on\rBK off\r";
// Echo and flow control are switched off again, any link is dropped and the TNC returns to
// converse mode, however the session ended.
constexpr const char* AFTER = "\x03\rEcho OFF\rFLOW off\rD\rCONV\r";

class TerminalTest : public ::testing::Test {
 protected:
  TerminalTest() {
    // The steps start once a terminal shows its banner on row 25.
    station.pump.onPoll = [this] {
      const std::string banner = station.row(25);
      // Once set, this stays set, because row 25 can change during a session; the sensor terminal
      // shows the typed line there.
      started = started || banner.starts_with("**** POSITION") ||
                banner.find("Hit ESC") != std::string::npos;
      if (!started || steps.empty()) return;
      // The step is taken off the queue before it runs, so a poll made while it runs would go on
      // to the next step and not repeat this one.
      const std::function<void()> step = std::move(steps.front());
      steps.pop_front();
      step();
    };
  }
  // The steps, one on each poll of the station.
  void then(std::function<void()> step) { steps.push_back(std::move(step)); }
  // Pressed only when its turn comes. A key needed before the banner, such as the answer to a
  // question, has to go to the keyboard directly.
  void press(const std::string& key) {
    then([this, key] { station.keyboard.press(key); });
  }
  void fromTnc(const std::string& bytes) {
    then([this, bytes] { station.tnc().feed(bytes); });
  }

  TestStation station;
  State& s = station.s;
  std::deque<std::function<void()>> steps;
  bool started = false;
};

TEST_F(TerminalTest, TheTncsBackslashForABackspaceIsSwallowedButNoOtherBackslash) {
  s.geometry.videoKind = "EGA";
  press("A");
  fromTnc("A");
  press("\b");
  // This backslash answers the backspace and is dropped. The one after B has no backspace before
  // it and is shown, so the row reads B and a backslash.
  fromTnc("\\");
  press("B");
  fromTnc("B");
  fromTnc("\\");
  then([this] {
    EXPECT_EQ(left(station.row(1), 2), "B\\");
    EXPECT_EQ(station.screen.foregroundAt(1, 1), 15);
    EXPECT_EQ(station.screen.backgroundAt(1, 1), 1);
    EXPECT_EQ(station.row(25),
              "**** POSITION monitoring is disabled.   To return to program, hit ESCAPE  ****");
  });
  press("\x1b");
  enterTncTerminal(s, "Entering CMD: mode...");
  // An empty queue proves that the checks inside the steps were really made; had the terminal
  // ended early, they would have been skipped without a failure.
  EXPECT_TRUE(steps.empty());
  // The backspace itself is passed on to the TNC; only its answer is kept off the screen.
  EXPECT_EQ(station.tnc().sent(), std::string(BEFORE) + "A\bB" + AFTER);
  EXPECT_EQ(station.row(1), "ZEKO HAS RESUMED PROCESSING...");
  EXPECT_EQ(station.row(23), "Enter next ZEKO command...");
}

TEST_F(TerminalTest, ABackspaceLeavesTheDeletedMarkWhereTheCharacterWas) {
  press("A");
  fromTnc("AC");
  press("\b");
  then([this] {
    // After AC the cursor stands in column 3. The backspace moves it to column 2 and puts
    // character 22 over the C, and the cursor stays there for the next character.
    EXPECT_EQ(station.screen.charAt(1, 2), 22);
    EXPECT_EQ(station.screen.cursorCol(), 2);
  });
  press("\x1b");
  enterTncTerminal(s, "Entering CMD: mode...");
  EXPECT_TRUE(steps.empty());
}

TEST_F(TerminalTest, TheTncsAnswersScrollAboveTheBannerRow) {
  fromTnc("cmd:");
  for (int i = 1; i <= 30; ++i) fromTnc("line " + std::to_string(i) + "\r\n");
  then([this] {
    EXPECT_EQ(station.row(23), "line 30");
    EXPECT_EQ(station.row(24), "");
    EXPECT_EQ(left(station.row(25), 12), "**** POSITIO");
  });
  press("\x1b");
  enterTncTerminal(s, "Entering CMD: mode...");
  EXPECT_TRUE(steps.empty());
}

TEST_F(TerminalTest, AForgottenTerminalEndsAfterItsTimeOutAsEscDoes) {
  for (const int hf : {OFF, ON}) {
    SCOPED_TRACE(hf ? "HF" : "VHF");
    // The factor stretches the time-out from four minutes to eight on HF. The upper bound allows
    // six seconds for opening and closing.
    s.frame.hfFactor = hf ? 2 : 1;
    const std::size_t from = station.tnc().sent().size();
    const double start = s.timer();
    enterTncTerminal(s, "Entering CMD: mode...");
    EXPECT_EQ(station.tnc().sent().substr(from), std::string(BEFORE) + AFTER);
    const double minutes = (s.timer() - start) / 60;
    EXPECT_GT(minutes, 4.0 * s.frame.hfFactor);
    EXPECT_LT(minutes, 4.0 * s.frame.hfFactor + 0.1);
  }
}

TEST_F(TerminalTest, TheTimeOutRunsOnAcrossMidnight) {
  station.clock.set({1996, 9, 14}, 8630000);  // 23:58:20
  enterTncTerminal(s, "Entering CMD: mode...");
  EXPECT_EQ(station.clock.date().day, 15);
  // The session starts at second 86300 and lasts 240 seconds, so it ends near 86540 - 86400 = 140
  // of the next day. A plain difference of clock times would turn negative at midnight.
  EXPECT_GT(s.timer(), 140);
  EXPECT_LT(s.timer(), 150);
}

TEST_F(TerminalTest, AConnectSoundsTheAlarmOpensTheTerminalAndPassesTheTypingOn) {
  then([this] {
    EXPECT_EQ(station.row(1), "*** CONNECTED to K3ZQN");
    EXPECT_EQ(station.speaker.tones().size(), 9u);
  });
  press("\x1b");
  // Fed directly and not as a step, since the terminal is not open yet: reading this line is what
  // opens it.
  station.tnc().feed("*** CONNECTED to K3ZQN\r\n");
  readPackets(s);
  // K follows the opening commands and puts the TNC in converse mode, so that what is typed goes
  // to the connected station.
  EXPECT_EQ(station.tnc().sent(), std::string(BEFORE) + "K\r" + AFTER);
  EXPECT_TRUE(steps.empty());
}

TEST_F(TerminalTest, TheSensorTerminalShowsWhatArrivesOnlyBetweenTypedLines) {
  s.settings.gpsPort = ON;
  station.keyboard.press("G");
  then([this] {
    EXPECT_EQ(station.row(25), spaces(40) + "[ ***  Hit ESC to return to ZEKO *** ]");
  });
  press("I");
  then([this] { station.sensor().feed("$GPRMC,1\r\n"); });
  then([this] {
    EXPECT_EQ(station.row(1), "");
    EXPECT_EQ(station.row(25), "I");
  });
  press("D");
  press("\r");
  then([this] { EXPECT_EQ(station.row(23), "$GPRMC,1"); });
  press("\x1b");
  talkTo(s);
  EXPECT_TRUE(steps.empty());
  // The carriage return goes to the sensor with a line feed after it.
  EXPECT_EQ(station.sensor().sent(), "ID\r\n");
  EXPECT_EQ(station.tnc().sent(), "");
  EXPECT_EQ(station.row(1), "Enter next ZEKO command...");
}

TEST_F(TerminalTest, TalkingToTheSensorWithoutOneDoesNothingAndAnyOtherAnswerIsTheTnc) {
  station.keyboard.press("g");
  talkTo(s);
  EXPECT_EQ(station.sensor().sent(), "");
  EXPECT_EQ(station.tnc().sent(), "");
  EXPECT_EQ(station.row(23), " Talk to (G)PS/LORAN/WX port or TNC (T)? _");
  station.keyboard.press("x");
  press("\x1b");
  // This choice opens the terminal without an entry text of its own, so the text is set in the
  // state beforehand.
  s.transmit.terminalEntryText = "Entering CMD: mode...";
  talkTo(s);
  EXPECT_EQ(station.tnc().sent(), std::string(BEFORE) + AFTER);
}

TEST_F(TerminalTest, TheViewGoesOnUntilTheNextKey) {
  viewMode(s);
  EXPECT_TRUE(isOn(s.intake.viewOn));
  EXPECT_EQ(station.row(25),
            "****  VIEW IS ON  ***  ZEKO PROCESSING CONTINUES  ***  CANCEL WITH ANY KEY  ****");
  station.tnc().feed("N0ABC>TEST:test 1 2 3\r\n");
  readPackets(s);
  EXPECT_EQ(station.row(24), "N0ABC>TEST:test 1 2 3");
  station.keyboard.press("c");
  // The key is taken from the queue by the handler, which ends the view; reading packets alone
  // leaves it on.
  handleKey(s);
  EXPECT_FALSE(isOn(s.intake.viewOn));
}

TEST_F(TerminalTest, TheWideAliasIsSetOnlyOnYesAndCtrlITakesItBack) {
  s.tables.PositList[0] = "N0ZEK     141200 @141200/3858.50N/07629.50W#Default Posit";
  station.keyboard.press("n");
  setWideAlias(s);
  EXPECT_EQ(station.tnc().sent(), "");
  EXPECT_EQ(station.row(18), " PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (N)");
  station.keyboard.press("y");
  setWideAlias(s);
  // The alias is set in command mode and the TNC is then put back in converse mode, so that
  // packets can go out again.
  EXPECT_EQ(station.tnc().sent(), "\x03\rMYA WIDE\rconv\r");
  EXPECT_EQ(station.row(20),
            " YOU ARE NOW WIDE!  To change back from WIDE, please TALK to TNC using Ctrl-T");
  EXPECT_EQ(s.tables.PositList[0].trimmedText(),
            "N0ZEK     141200 @141200/3858.50N/07629.50W#WIDE area ZEKO digi (manually set)");
  std::string lower = s.tables.PositList[0].text();
  // Character 45 is the first after the symbol: 17 for the call and time, 26 for the stamp and
  // position, and one for the symbol. The mixed case shows that the word is found in any spelling.
  setMid(lower, 45, "wIDe");
  s.tables.PositList[0] = lower;
  initTnc(s, "RELAY");
  // Four dots take the place of the four letters, so the length and the rest of the comment stay
  // as they were.
  EXPECT_EQ(s.tables.PositList[0].trimmedText(),
            "N0ZEK     141200 @141200/3858.50N/07629.50W#.... area ZEKO digi (manually set)");
}

TEST_F(TerminalTest, TheOtherTncPageListsTheCommandsTheStationNeeds) {
  showNonStdTncs(s);
  EXPECT_EQ(station.row(3),
            " AEA TNC's are not TAPR-2 compatible.  You must set these commands for ZEKO:");
  EXPECT_NE(station.row(6).find("MRPT off"), std::string::npos);
  EXPECT_NE(station.row(6).find("MON 2"), std::string::npos);
  EXPECT_EQ(station.row(18),
            " **  Make it work with any dumb-terminal program and it will work with ZEKO! **");
}

}  // namespace
}  // namespace zeko
