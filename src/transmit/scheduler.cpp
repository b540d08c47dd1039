// The transmit scheduler: own status, position, objects and messages on decaying periods.
#include "transmit/scheduler.h"

#include "core/not_built_yet.h"
#include "core/text.h"
#include "core/utilities.h"
#include "map/panel.h"

namespace zeko {

// The scheduler sends what is due here once it is built.
void runTransmitCycle(State& s) {
  notBuiltYet(s, "transmit scheduler", Caller::STATION);
}

// The sending notice is shown here once the scheduler is built.
void showSending(State& s) {
  notBuiltYet(s, "sending notice", Caller::STATION);
}

void toggleNetcon(State& s) {
  flipSwitch(s.transmit.netconOn);
  if (!isOn(s.transmit.netconOn)) printAt(s, 24, 1, spaces(79));
}

void toggleXmt(State& s) {
  flipSwitch(s.settings.xmtOn);
  s.frame.panelDirty = ON;
}

void toggleUplink(State& s) {
  if (s.settings.linkKind != "TNC") return;
  flipSwitch(s.settings.uplinkOn);
  drawStatusBox(s);
}

void showNetconCaution(State& s) {
  printAt(s, 24, 1,
          "***  CAUTION !  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  s.platform.screen.box(0, s.geometry.ROW24_TOP, 639, s.geometry.ROW24_BOTTOM, 12);
}

void scheduleAllReports(State& s, double due) {
  TransmitState& tx = s.transmit;
  tx.bcnNextDue = due;
  tx.posNextDue = due;
  for (int i = 1; i <= s.tables.positCount; ++i) s.tables.uplinkNextDue[i] = due;
  for (int i = 1; i <= tx.outMsgCount; ++i) tx.msgNextDue[i] = due;
}

void schedulePositionReport(State& s, double due) {
  s.transmit.posNextDue = due;
}

// The TNC's own beacon after quitting comes with the transmission work.
void tncShutdown(State& s) {
  notBuiltYet(s, "TNC shutdown");
}

}  // namespace zeko
