// The help pages and the information page, every line as the operator has always read it.
#include "commands/help_pages.h"

#include <string>

#include "console/utilities.h"
#include "core/text.h"
#include "map/panel.h"

namespace zeko {

namespace {

// The 21 entries fill rows 3 to 23. Each non-empty line in these three arrays opens with a blank,
// which keeps the first column clear for the white frame.
const char* const PAGE1[] = {
    " A - All Bcns   F - Full length K - Kill msgs    P - Posits      U - Unhook   ",
    " B - BEACON txt G - GridSquare  L - Latest Bcns  Q - Quit        ",
    " C - Controls   H - Help (or ?) M - Msgs & Xmt   R - Rnge rings  W - When heard",
    " D - Disable DR I - Info        N - Non-Std TNCs S - Send msg    X - cross fiX",
    " E - Erase Send J - Just 1 Type O - Order Latest T - Txmt now!   shftF2 - SPM ",
    "",
    " ^B - Beam Headng^P - Ping digi path alt A - Add station  alt M - Map Boundarys",
    " ^C - CW on/off  ^Q - Query Net      alt B - alter BText  alt P - Posit filter",
    " ^F - Fix Posit  ^S - Save file      alt C - Config File  alt R - Replay Histry",
    " ^G - loG on/off ^T - TalkTo TNC/GPS alt D - Direct LL    alt S - Set POS rate",
    " ^H - HF/VHF     ^U - Uplink on/off  alt E - Enter WX rpt alt V - View packets",
    " ^I - Init TNC   ^V - Via DIGI path  alt F - map Features alt W - Weather Rpts",
    " ^L - Load file  ^W - WX query       alt K - Kill old BCN alt Z - Zero Memory",
    " ^O - Other PKTS ^X - XMT on/off     alt L - Load BACKUP  shftF1- MYA = WIDE",
    "",
    " SpaceBar or (#)-  Display MAP  (# key displays only marked stations.  See P)",
    " Arrow Keys     -  Move cursor  (use Shift with  NumLock OFF  to move faster)",
    " Home           -  Home screen center to cursr (Shift to see other map under)",
    " PgDn, PgUp     -  ZOOM in/out by factor of 2  (CTRL-PgDn/Up for factor of 8)",
    " End            -  Draw map to Config positn   (Shift to MAPLIST.map default)",
    " Return or (+/-)-  Hook station    (+/- cycles through all stations in order)",
};

// These 21 entries also end on row 23, leaving row 25 for the note on times that showHelpPage2
// prints there. A longer page would run into it.
const char* const PAGE2[] = {
    " Any TNC with a TAPR-2 style command set works; run it at 9600 baud if you can.",
    " README.md tells how to make maps of your own area and how to run the demo.",
    " Try to use 145.79 MHz for ZEKO in your area. Look for bulletins to ZEKO @ USA.",
    "",
    " ZEKO   sends BCN, POS, OBJ and MSG packets, each on their own decaying period.",
    " When a packet is changed, it's sent once and 10 secs later. Then the period is",
    " doubled each time, resulting in 10 pakts the first hour, 2 the second hour and",
    " only 2 more all day!  The ToGo box indicates time to next transmission.   When",
    " ZEKO starts up, it Queries the net,  and all stations respond within a minute.",
    " To Query just one station, send him a message starting with '?ZEKO'.",
    "",
    " Add objects on the map using the  cursor and  alt-A command.  You may transmit",
    " all packets at any time using the T command. Only BEACON, ZEKO, CQ, ID, SKYWRN",
    " and MAIL packets are processed unless you press ctrl-O (Other).  One line msgs",
    " can be sent to other ZEKO stations using the  S key.   Use K to Kill incomming",
    " lines and E to Erase outgoing lines.   The X key  will triangulate a fiX using",
    " bearings from other ZEKO  stations (entered using Ctrl-B).",
    " Use + and - to cycle through all the stations heard, one at a time.",
    " Use alt-F to toggle on/off map features (Roads,Water,Calls, etc).  Use ctrl-G",
    " to toggle on/off the automatic loGGing of BEACONS and POSITS to disk.",
    "",
};

// The 20 entries end on row 22, inside this page's frame, which closes one text row higher than on
// the help pages.
const char* const INFO[] = {
    " ZEKO stores new BCNS in the ALL list in sequence  and maintains a LATEST list.",
    " Posits are saved in the P-list. White objects are automatic, purple are manual",
    " yellow are yours, blue are weather, cyan are dead reckoned and gray are old.",
    "     ",
    " ZEKO not only plots mobiles with  GPS/LORAN interfaced to their TNC,  but also",
    " displays manual posits.   The position of a parade entered by one station will",
    " be displayed and dead reckoned on all screens until the next update.  Hit D to",
    " disable DR'ing if desired.   This tracking is ideal for public service events!",
    " Start ZEKO with --demo to watch a whole station at work with nothing attached.",
    "",
    " ZEKO is ideal for SKYWARN, DX or FOX hunting.  WX stations show up in blue and",
    " show wind spd/directn.  The location of rain, T-storms, etc can also be shown.",
    " Add the ULTIMETR-II WXstation option for automatic WX reporting.",
    " ZEKO can interface to a ROANOKE dopler unit for automatic DFing.",
    " ZEKO uses 28 symbols to show types of objects.  The J key shows one at a time.",
    " ZEKO is ideal for SAT/HF DX if stations put POSITS in their BText.  Posits can",
    " be either LAT/LON, or Grid Squares using the format [FM18xf] at the beginning.",
    "",
    " Use alt-V to view packets with ZEKO still running.  Use ctrl-T to Talk to your",
    " TNC in the normal dumb terminal mode, but with ZEKO processing dissabled.",
};

// N is deduced from the array, so a page can gain or lose lines without a count to keep in step; a
// plain pointer parameter would lose the length.
template <std::size_t N>
void printLines(State& s, const char* const (&lines)[N]) {
  // The position is set once, below the title, and each printLine carries on from the last. The
  // order of the entries and the empty strings among them therefore make the layout.
  s.platform.screen.locate(3, 1);
  for (const char* line : lines) s.platform.screen.printLine(line);
}

// Clears the screen for a page; every page clears the message window with it.
void clearForPage(State& s, ScreenKind screenName) {
  // cls wipes the whole screen, so this must come before anything a page draws. The message window
  // goes with it, and its flag is cleared to agree with what is on the screen.
  s.platform.screen.cls();
  s.frame.msgWindowShown = 0;
  // showHelpPage() reads this to choose the next page, so a page that set the wrong kind would
  // break the cycle.
  s.frame.currentScreen = screenName;
}

void helpFrame(State& s, ScreenKind screenName, const std::string& title) {
  clearForPage(s, screenName);
  // The bar is filled before the title is printed, or it would cover the text. Its height follows
  // rowScale with the fraction dropped: a scale of 1.5 gives 25.5, so 25.
  s.platform.screen.fillBox(0, 0, 639, static_cast<int>(17 * s.geometry.rowScale), 14);
  printAt(s, 1, 3, title);
}

// `bottom` is a pixel line, not a text row. The pages call this last, so that nothing they print
// is laid over the frame.
void whiteFrame(State& s, int bottom) {
  s.platform.screen.box(0, 0, 638, bottom, 15);
}

void showFreeMemory(State& s) {
  // This shares row 1 with the title, starting at column 52, and so has to follow helpFrame(),
  // whose clearing and bar would wipe it out.
  printAt(s, 1, 52, " Free Memory:" + numPrint(s.platform.freeMemory()));
}

void showHelpPage1(State& s) {
  helpFrame(s, ScreenKind::Help1, std::string(" HELP vr ") + VERSION_TEXT + " ");
  printLines(s, PAGE1);
  // The dividing line is scaled like the title bar, so that it keeps its place among the text
  // rows: y is 98 at a scale of 1 and 147 at 1.5.
  const int y = static_cast<int>(98 * s.geometry.rowScale);
  s.platform.screen.line(0, y, 639, y, s.settings.foregroundColour);
  showFreeMemory(s);
  // This is the last pixel line of text row 25: with rows 14 pixels high, 25 * 14 - 1 = 349.
  whiteFrame(s, 25 * s.geometry.rowHeight - 1);
}

void showHelpPage2(State& s) {
  helpFrame(s, ScreenKind::Help2, " HELP... Pg 2 ");
  printLines(s, PAGE2);
  printAt(s, 25, 1, " ***** all times are in DATE-TIME-GROUP format (DAY-HOUR-MIN (DDHHMM) ******");
  showFreeMemory(s);
  whiteFrame(s, 25 * s.geometry.rowHeight - 1);
}

void showHelpPage3(State& s) {
  // This page has no title bar and no memory figure, so it clears the screen directly instead of
  // going through helpFrame().
  clearForPage(s, ScreenKind::Help3);
  printAt(s, 23, 2,
          "The CONTROL PANEL below (C key) shows the status of most ZEKO on/off functions:");
  // The panel is drawn after the clearing, which would otherwise remove it.
  drawStatusBox(s);
  whiteFrame(s, 25 * s.geometry.rowHeight - 1);
}

}  // namespace

void showHelpPage(State& s) {
  // From any other screen the first call shows page 1, and the next three show page 2, page 3 and
  // the information page. ScreenKind::Info has no test of its own, so a fifth call falls to the
  // last branch and starts again at page 1.
  const ScreenKind now = s.frame.currentScreen;
  if (now == ScreenKind::Help1)
    showHelpPage2(s);
  else if (now == ScreenKind::Help2)
    showHelpPage3(s);
  else if (now == ScreenKind::Help3)
    showInformationPage(s);
  else
    showHelpPage1(s);
}

void showInformationPage(State& s) {
  clearForPage(s, ScreenKind::Info);
  // The bar differs from the one helpFrame() draws in both height and colour, 18 and 5 against 17
  // and 14, so it is drawn here.
  s.platform.screen.fillBox(0, 0, 639, static_cast<int>(18 * s.geometry.rowScale), 5);
  printAt(s, 1, 3, " INFORMATION ");
  printLines(s, INFO);
  // The frame closes at the foot of row 24: with rows 14 pixels high that is y 336, against 349 on
  // the help pages.
  whiteFrame(s, 24 * s.geometry.rowHeight);
}

}  // namespace zeko
