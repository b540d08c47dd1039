// Setting up the TNC and the terminal modes.
#include "transmit/tnc_control.h"

#include "core/not_built_yet.h"
#include "core/text.h"
#include "core/utilities.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr double TNC_CMD_PAUSE = 0.05;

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

void sendCommand(State& s, const std::string& line) {
  if (s.channels.tnc) s.channels.tnc->write(line + "\r");
  delaySeconds(s, TNC_CMD_PAUSE);
}

void initBox(State& s) {
  s.platform.screen.box(404, 0, 639, s.geometry.rowHeight, 14);
}

}  // namespace

void initTnc(State& s, const std::string& path) {
  printAt(s, 1, 60, " * Initializing TNC *");
  initBox(s);
  sendCommand(s, "\x03");
  for (const char* line : INIT_LINES) sendCommand(s, line);
  sendCommand(s, "UN ZEKO via " + path);
  for (const char* line : INIT_LINES_AFTER_PATH) sendCommand(s, line);
  if (isOn(s.settings.hfBand)) {
    for (const char* line : HF_LINES) sendCommand(s, line);
  } else {
    sendCommand(s, "MYA RELAY");
  }
  sendCommand(s, "conv");
  printAt(s, 1, 60, spaces(21));
  initBox(s);
  // The TNC no longer answers to WIDE, so the own record loses its wide-area mark.
  StationRecord& own = s.tables.PositList[0];
  if (upper(own.wideText()) == "WIDE") own.setWideText("....");
}

// The other-TNC notes and the WIDE alias come here with TNC control.
void showNonStdTncs(State& s) {
  notBuiltYet(s, "notes on other TNCs");
}
void setWideAlias(State& s) {
  notBuiltYet(s, "WIDE alias");
}

}  // namespace zeko
