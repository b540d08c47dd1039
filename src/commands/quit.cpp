// Quitting: the quit page, the TNC handed over, the situation saved to BACKUP.BK, the end.
#include "commands/quit.h"

#include "console/utilities.h"
#include "core/text.h"
#include "files/backup.h"
#include "link/tnc_link.h"
#include "platform/error.h"
#include "transmit/scheduler.h"

namespace zeko {

namespace {

// Lines 1 to 3 of the quit page and its last line, as the operator has always read them.
void showQuitPage(State& s) {
  Screen& screen = s.platform.screen;
  screen.cls();
  screen.printLine();
  screen.printLine(
      " The current situation will be saved in BACKUP.BK for restart. To save all data");
  screen.printLine(
      " permanently including a Track History  and Beacon log,  use the CTRL-S command");
  screen.printLine(
      " before Quitting so that unique file names are used for your .BK, .LOG and .HST");
  screen.printLine(" files.  Filenames include the date and time in the following formats:  ");
  screen.printLine("          BKddhhmm.BK,   BLddhhmm.LOG   and   TKddhhmm.HST");
  screen.printLine();
  screen.printLine();
  screen.print(" Hit RETURN to go back to program.  Hit Q to quit..");
  screen.box(0, 0, 639, static_cast<int>(98 * s.geometry.rowScale), 10);
}

}  // namespace

void quitDialogue(State& s) {
  showQuitPage(s);
  if (upper(waitAnyKey(s)) != "Q") {
    resumeScreen(s);
    return;
  }
  if (isOn(s.settings.xmtOn)) tncShutdown(s);
  // A save that failed keeps the station running, so the situation is not lost with it.
  if (saveBackup(s, DEFAULT_BACKUP_NAME)) throw ProgramExit{0};
}

void endOnClose(State& s) {
  saveOnClose(s);
  // Nobody is there to answer the beacon question: the TNC gets the interval Enter gives.
  if (!isOn(s.settings.xmtOn)) return;
  try {
    sendControlC(s);
    handOverTnc(s, HAND_OVER_BEACON_EVERY);
  } catch (const ZekoError&) {
    // Its failure was said when it began; this is the last word on it.
    s.platform.fatalLog("zeko: COM1: the TNC was away at the end: it was not handed over\n");
  }
}

}  // namespace zeko
