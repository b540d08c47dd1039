// Setting the TNC up: the commands that make a TAPR-2 TNC (or one of the AEA family) print the
// monitor lines the station reads, with the notice on row 1 while they go out.
#include "link/tnc_setup.h"

#include "console/utilities.h"
#include "core/text.h"
#include "link/tnc_link.h"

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

void noticeBox(State& s) {
  s.platform.screen.box(404, 0, 639, s.geometry.rowHeight, 14);
}

}  // namespace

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
  // The own callsign before anything goes out: a TNC that starts as NOCALL (one in front of a
  // KISS modem) would send the first packets unidentified.
  if (!s.settings.myCall.empty()) sendTncCommand(s, "MYcall " + s.settings.myCall);
  for (const char* line : INIT_LINES_AFTER_PATH) sendTncCommand(s, line);
  if (isOn(s.settings.hfBand)) {
    for (const char* line : HF_LINES) sendTncCommand(s, line);
  } else {
    sendTncCommand(s, "MYA RELAY");
  }
  sendTncCommand(s, "conv");
  c.tncUpCountAtInit = upCount;
  clearTncNotice(s);
  noticeBox(s);
  // The TNC no longer answers to WIDE, so the own record loses its wide-area mark.
  StationRecord& own = s.tables.PositList[0];
  if (upper(own.wideText()) == "WIDE") own.setWideText("....");
}

void initNewTnc(State& s) {
  Channels& c = s.channels;
  if (!c.tnc || c.tncInitialising || c.tnc->upCount() == 0 ||
      c.tnc->upCount() == c.tncUpCountAtInit)
    return;
  s.platform.deviceLog("COM1: the TNC answers; the station sets it up again");
  initTnc(s, s.settings.viaPath);
}

void clearTncNotice(State& s) {
  printAt(s, 1, NOTICE_COLUMN, spaces(NOTICE_WIDTH));
}

}  // namespace zeko
