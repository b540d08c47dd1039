// Setting up the TNC and talking to it: the initialisation sequence, the command and packet
// lines every part of the station writes, the WIDE alias and the notes on other TNCs.
#include "transmit/tnc_control.h"

#include "console/utilities.h"
#include "core/text.h"
#include "map/view.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// The settings the station needs: monitor lines without digipeater lists, no screen paging,
// no added line feeds; the TAPR-2 names with the AEA names beside them.
const char* const INIT_LINES[] = {
    "Echo off",   "MRPT off", "FLow off", "MCOM off", "PACLen 128",
    "MSTamp off", "SCR 0",    "ACRD 0",   "HEA off",
};
const char* const INIT_LINES_AFTER_PATH[] = {
    "DIGi on", "LFadd off", "ALFP off", "AUTOLF off", "ALFD off", "B E 0", "MON ON",
};
const char* const HF_LINES[] = {"MAX 1", "AX25 off", "TXD 50", "MYA echo"};

constexpr int NOTICE_COLUMN = 60;
constexpr int NOTICE_WIDTH = 21;

const char* const WIDE_CAUTION[] = {
    " CAUTION:  ZEKO can set the ALIAS of this station's TNC to WIDE now.  The alias",
    " stays WIDE after ZEKO ends, for as long as ctrl-I (Tab) is not pressed to",
    " re-initialize the TNC.  Your symbol on every ZEKO map will then be GREEN.",
    "",
    " This capability exists so that a few WELL-SITUATED stations can act as",
    " wide-area digipeaters TEMPORARILY, where the net has no dedicated WIDE digis.",
    "",
    " Too many WIDE stations HARM the net: each of them repeats every packet it",
    " hears.  Do not set WIDE unless the net's coordinators have agreed to it.",
    "",
    " As a WIDE station, press Shift-F1 at every ZEKO start-up and again just",
    " before you quit ZEKO.",
};

const char* const NON_STD_PAGE[] = {
    " AEA TNC's are not TAPR-2 compatible.  You must set these commands for ZEKO:",
    "",
    "    TAPR COMMAND    AEA PK-232 CMD    Function",
    "    MRPT off        MON 2             Monitor without displaying Digi's",
    "    SCR 0           ACRDISP 0         Turns off screen length limiter",
    "    LFADD off       ALFP off          Turns off outgoing Linefeeds",
    "    AUTOLF off      ALFD off          Turns off incomming LineFeeds",
    "",
    " This version of ZEKO sends both the TAPR and the AEA commands, so most TNCs",
    " need nothing more.  Other changes can be made by TALKING to the TNC (ctrl-T).",
    "",
    " PK-232 owners: if the TNC does not answer, wake its AUTOBAUD routine from the",
    " ctrl-T terminal by typing several * characters until cmd: is shown, or hit",
    " ctrl-C up to three times.  A TNC left in HOST mode cannot work with ZEKO.",
    "",
    " **  Make it work with any dumb-terminal program and it will work with ZEKO! **",
};

void noticeBox(State& s) {
  s.platform.screen.box(404, 0, 639, s.geometry.rowHeight, 14);
}

// A full page of text after two empty lines.
template <std::size_t N>
void showPage(State& s, const char* const (&lines)[N]) {
  Screen& screen = s.platform.screen;
  screen.cls();
  s.frame.currentScreen = "OTHR";
  screen.printLine();
  screen.printLine();
  for (const char* line : lines) screen.printLine(line);
}

}  // namespace

std::string tncSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) out += c;
  }
  return out;
}

namespace {

// Whatever goes to the TNC: on a line that has come up since the TNC was last set up (a TNC
// that answered late, or came back), the initialisation goes first.
void writeTnc(State& s, const std::string& bytes) {
  Channels& c = s.channels;
  if (!c.tnc) return;
  if (!c.tncInitialising) initNewTnc(s);
  c.tnc->write(bytes);
}

}  // namespace

void sendTncCommand(State& s, std::string_view line, bool pause) {
  writeTnc(s, tncSafe(line) + "\r");
  if (pause) delaySeconds(s, TNC_CMD_PAUSE);
}

void sendPacket(State& s, std::string_view text) {
  writeTnc(s, tncSafe(text) + "\r");
}

void sendControlC(State& s) {
  writeTnc(s, std::string(1, CONTROL_C));
}

void initNewTnc(State& s) {
  Channels& c = s.channels;
  if (!c.tnc || c.tncInitialising || c.tnc->upCount() == 0 ||
      c.tnc->upCount() == c.tncUpCountAtInit)
    return;
  s.platform.deviceLog("COM1: the TNC answers; the station sets it up again");
  initTnc(s, s.settings.viaPath);
}

void initTnc(State& s, const std::string& path) {
  Channels& c = s.channels;
  // The sequence counts as sent once its last line is: a line that fails on the way leaves
  // the TNC to be set up again when it answers.
  struct Initialising {
    explicit Initialising(Channels& c) : c(c) { c.tncInitialising = true; }
    ~Initialising() { c.tncInitialising = false; }
    Channels& c;
  } initialising(c);
  const int upCount = c.tnc ? c.tnc->upCount() : -1;
  printAt(s, 1, NOTICE_COLUMN, " * Initializing TNC *");
  noticeBox(s);
  sendControlC(s);
  sendTncCommand(s, "");
  for (const char* line : INIT_LINES) sendTncCommand(s, line);
  sendTncCommand(s, "UN ZEKO via " + path);
  for (const char* line : INIT_LINES_AFTER_PATH) sendTncCommand(s, line);
  if (isOn(s.settings.hfBand)) {
    for (const char* line : HF_LINES) sendTncCommand(s, line);
  } else {
    sendTncCommand(s, "MYA RELAY");
  }
  sendTncCommand(s, "conv");
  c.tncUpCountAtInit = upCount;
  printAt(s, 1, NOTICE_COLUMN, spaces(NOTICE_WIDTH));
  noticeBox(s);
  // The TNC no longer answers to WIDE, so the own record loses its wide-area mark.
  StationRecord& own = s.tables.PositList[0];
  if (upper(own.wideText()) == "WIDE") own.setWideText("....");
}

void showNonStdTncs(State& s) {
  showPage(s, NON_STD_PAGE);
  s.platform.screen.box(0, 0, 639, nearest(312 * s.geometry.yScale), 14);
}

void setWideAlias(State& s) {
  Screen& screen = s.platform.screen;
  showPage(s, WIDE_CAUTION);
  const int frameBottom = 21 * s.geometry.rowHeight;
  screen.box(0, 0, 639, frameBottom, 11);
  printAt(s, 18, 2, "PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (N)");
  if (waitKey(s) == "Y") {
    printAt(s, 18, 62, "Y");
    printAt(s, 20, 2,
            "YOU ARE NOW WIDE!  To change back from WIDE, please TALK to TNC using Ctrl-T");
    printAt(s, 21, 2, "and set MYA RELAY, or hit ctrl-I to re-initialize your TNC.");
    sendControlC(s);
    sendTncCommand(s, "");
    sendTncCommand(s, "MYA WIDE");
    sendTncCommand(s, "conv");
    printAt(s, 1, NOTICE_COLUMN, spaces(NOTICE_WIDTH));
    std::string own = s.tables.PositList[0].text();
    setMid(own, 45, padTo("WIDE area ZEKO digi (manually set) ", 36));
    s.tables.PositList[0] = StationRecord(own);
  }
  screen.box(0, 0, 639, frameBottom, 14);
}

}  // namespace zeko
