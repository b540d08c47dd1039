// Setting up the TNC: the initialisation sequence, the WIDE alias and the notes on other TNCs.
#include "transmit/tnc_control.h"

#include "console/utilities.h"
#include "core/text.h"
#include "link/tnc_setup.h"
#include "map/view.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// The page has 12 lines and showPage starts it on row 3, so it ends on row 14. The question in
// setWideAlias stands on row 18, which leaves room for 15 lines at most.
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

// A full page of text after two empty lines.
template <std::size_t N>
void showPage(State& s, const char* const (&lines)[N]) {
  Screen& screen = s.platform.screen;
  screen.cls();
  // The page has replaced the map or list, which must no longer count as the current screen.
  s.frame.currentScreen = ScreenKind::Other;
  screen.printLine();
  screen.printLine();
  for (const char* line : lines) screen.printLine(line);
}

}  // namespace

void showNonStdTncs(State& s) {
  showPage(s, NON_STD_PAGE);
  s.platform.screen.box(0, 0, 639, nearest(312 * s.geometry.yScale), 14);
}

void setWideAlias(State& s) {
  Screen& screen = s.platform.screen;
  showPage(s, WIDE_CAUTION);
  // The frame reaches down to row 21, the last line of the confirmation. Both boxes use this
  // value, so the second covers the first exactly.
  const int frameBottom = 21 * s.geometry.rowHeight;
  screen.box(0, 0, 639, frameBottom, 11);
  printAt(s, 18, 2, "PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (N)");
  // Any other answer leaves the TNC and the own record as they were.
  if (waitKey(s) == "Y") {
    printAt(s, 18, 62, "Y");
    printAt(s, 20, 2,
            "YOU ARE NOW WIDE!  To change back from WIDE, please TALK to TNC using Ctrl-T");
    printAt(s, 21, 2, "and set MYA RELAY, or hit ctrl-I to re-initialize your TNC.");
    // MYA is a command, so the TNC must be in command mode first. The closing conv returns it to
    // converse mode, where lines are sent as data and not taken as commands.
    sendControlC(s);
    sendTncCommand(s, "");
    sendTncCommand(s, "MYA WIDE");
    sendTncCommand(s, "conv");
    clearTncNotice(s);
    // Entry 0 is the own station. The text ends in "(manually set)", not in the "(manual)" that
    // refreshOwnTimes looks for, so it does not itself keep the report's old times.
    s.tables.PositList[0].setFromCourse(padTo("WIDE area ZEKO digi (manually set) ", 36));
  }
  // Drawn after either answer: the colour changes from 11 to 14 once the question is settled.
  screen.box(0, 0, 639, frameBottom, 14);
}

}  // namespace zeko
