// The terminal modes: the operator talks to the TNC (or a connected station) or to the sensor
// port directly, and the packet view. While a terminal runs nothing is decoded or sent.
#include "transmit/terminal.h"

#include "console/utilities.h"
#include "core/text.h"
#include "link/tnc_link.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

constexpr double TNC_CONNECT_PAUSE = 0.2;
constexpr double TERMINAL_TIMEOUT = 240;  // seconds times hfFactor
constexpr double SECONDS_PER_DAY = 86400;
constexpr double TERMINAL_READ_SECONDS = 1;
const std::string ESC = "\x1b";
constexpr char CURSOR_LEFT = 29;
constexpr char DELETED_MARK = 22;

// Bytes from a device shown at the cursor as a terminal shows them: a carriage return (and a
// line feed, unless it follows one) ends the line, code 29 moves the cursor left, the bell
// beeps; anything else is shown as its character.
class TerminalView {
 public:
  explicit TerminalView(State& s) : s_(s) {}

  void show(std::string_view bytes) {
    Screen& screen = s_.platform.screen;
    std::string run;
    const auto flush = [&] {
      screen.print(run);
      run.clear();
    };
    for (const char c : bytes) {
      const bool lineFeedAfterReturn = c == '\n' && afterReturn_;
      afterReturn_ = c == '\r';
      if (lineFeedAfterReturn) continue;
      if (c == '\r' || c == '\n') {
        flush();
        screen.printLine();
      } else if (c == CURSOR_LEFT || c == '\b') {
        flush();
        cursorLeft();
      } else if (c == '\a') {
        flush();
        s_.platform.speaker.beep();
      } else {
        run += c;
      }
    }
    flush();
  }

  void cursorLeft() {
    Screen& screen = s_.platform.screen;
    if (screen.cursorCol() > 1) screen.locate(screen.cursorRow(), screen.cursorCol() - 1);
  }

 private:
  State& s_;
  bool afterReturn_ = false;
};

bool isEga(const State& s) {
  return s.geometry.videoKind == "EGA";
}

int channelWaiting(SerialChannel* channel) {
  return channel ? channel->bytesWaiting() : 0;
}

// The TNC's answers and the packets it monitors, as they come, until Esc or the time-out.
void tncTerminalLoop(State& s) {
  Screen& screen = s.platform.screen;
  TerminalView view(s);
  SerialChannel* tnc = s.channels.tnc.get();
  int bsEchoPending = OFF;
  const double timeout = TERMINAL_TIMEOUT * s.frame.hfFactor;
  double lastKey = s.timer();
  for (;;) {
    const int waiting = channelWaiting(tnc);
    if (waiting > 0) {
      const std::string chunk = tnc->read(waiting);
      // The TNC's backslash for a deleted character: the screen has its own mark.
      if (!(chunk == "\\" && isOn(bsEchoPending))) view.show(chunk);
      pollPlatform(s);
      continue;
    }
    std::string key = s.platform.keyboard.inkey();
    if (key.empty()) {
      // Time since the last key, across midnight too.
      double idle = s.timer() - lastKey;
      if (idle < 0) idle += SECONDS_PER_DAY;
      if (idle <= timeout) {
        pollPlatform(s);
        continue;
      }
      key = ESC;
    } else {
      lastKey = s.timer();
    }
    if (key == ESC) return;
    if (tnc) tnc->write(key);
    if (key == "\b") {
      view.cursorLeft();
      screen.print(std::string(1, DELETED_MARK));
      view.cursorLeft();
      bsEchoPending = ON;
    } else {
      bsEchoPending = OFF;
    }
  }
}

// Typing to the sensor port: the line being typed on row 25, sent key by key, and what the
// sensor sends shown above it only between lines, so it never lands inside one.
void sensorTerminal(State& s) {
  Screen& screen = s.platform.screen;
  SerialChannel* sensor = s.channels.sensor.get();
  TerminalView view(s);
  screen.cls();
  s.frame.currentScreen = ScreenKind::Other;
  printAt(s, 25, 41, "[ ***  Hit ESC to return to ZEKO *** ]");
  int column = 0;
  bool atLineStart = true;
  for (;;) {
    const std::string key = s.platform.keyboard.inkey();
    const bool escape = key == ESC;
    if (!escape && !key.empty()) {
      atLineStart = false;
      if (++column == 1) printAt(s, 25, 1, spaces(80));
      printAt(s, 25, column, key);
      if (sensor) sensor->write(key);
      if (key == "\r") {
        if (sensor) sensor->write("\n");
        atLineStart = true;
        column = 0;
        screen.locate(24, 1);
      }
    }
    if (escape || atLineStart) {
      const int waiting = channelWaiting(sensor);
      if (waiting > 0) view.show(sensor->read(waiting));
    }
    if (escape) break;
    if (key.empty()) pollPlatform(s);
  }
  screen.cls();
  printAt(s, 1, 1, "Enter next ZEKO command...");
}

}  // namespace

void enterTncTerminal(State& s, std::string_view entryText) {
  Screen& screen = s.platform.screen;
  sendControlC(s);
  sendTncCommand(s, "", false);
  readTncLine(s, TERMINAL_READ_SECONDS);
  screen.cls();
  s.frame.currentScreen = ScreenKind::Other;
  screen.printLine(entryText);
  screen.printLine();
  s.frame.msgWindowShown = OFF;
  screen.locate(25, 1);
  sendTncCommand(s, "Echo ON");
  sendTncCommand(s, "FLOW on");
  // With BK off the TNC echoes a backslash for a deleted character.
  sendTncCommand(s, "BK off", false);
  if (left(entryText, 8) == "*** CONN") {
    // What the operator types goes to the station that connected.
    delaySeconds(s, TNC_CONNECT_PAUSE);
    sendTncCommand(s, "K", false);
  }
  screen.print("**** POSITION monitoring is disabled.   To return to program, hit ESCAPE  ****");
  flushTnc(s);
  if (isEga(s)) screen.colour(15, 1);
  screen.locate(1, 1);
  tncTerminalLoop(s);
  if (isEga(s)) screen.colour(s.settings.foregroundColour, s.settings.backgroundColour);
  sendControlC(s);
  sendTncCommand(s, "");
  sendTncCommand(s, "Echo OFF");
  sendTncCommand(s, "FLOW off");
  sendTncCommand(s, "D", false);
  sendTncCommand(s, "CONV", false);
  resumeScreen(s);
}

void talkTo(State& s) {
  openPrompt(s);
  s.platform.screen.print("Talk to (G)PS/LORAN/WX port or TNC (T)? _");
  if (waitKey(s) != "G") {
    enterTncTerminal(s, s.transmit.terminalEntryText);
    return;
  }
  const Settings& set = s.settings;
  if (isOn(set.gpsPort) || isOn(set.wxPort) || isOn(set.dfPort)) sensorTerminal(s);
}

void viewMode(State& s) {
  s.intake.viewOn = ON;
  s.frame.msgWindowShown = OFF;
  s.platform.screen.cls();
  s.frame.currentScreen = ScreenKind::Other;
  printAt(s, 25, 1,
          "****  VIEW IS ON  ***  ZEKO PROCESSING CONTINUES  ***  CANCEL WITH ANY KEY  ****");
  s.platform.screen.box(0, s.geometry.ROW25_TOP, 639, s.geometry.ROW25_BOTTOM, 12);
}

}  // namespace zeko
