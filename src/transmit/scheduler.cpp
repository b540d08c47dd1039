// The transmit scheduler: own status, position, objects and messages on decaying periods, the
// beacon handshake with the TNC, the sending notice and what the TNC is left doing at the end.
#include "transmit/scheduler.h"

#include <algorithm>

#include "console/utilities.h"
#include "core/text.h"
#include "link/tnc_link.h"
#include "map/panel.h"
#include "map/view.h"
#include "transmit/messages.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

// A general query is answered at a random moment within two minutes (four on HF), and never
// sooner than ten seconds.
constexpr double QUERY_SPREAD_SECONDS = 120;
constexpr double QUERY_MIN_DELAY_SECONDS = 10;

constexpr double BCN_CTRLC_PAUSE = 0.04;
constexpr double HANDSHAKE_READ_SECONDS = 1;
constexpr double OBJ_GAP = 0.4;  // times hfFactor
constexpr double OBJ_HORIZON = 600;
constexpr double SENDING_TONE_HZ = 3000;
constexpr double SENDING_PAUSE = 0.2;

// Echo, flow control, the backspace echo and line feeds back on, for a terminal program.
const char* const SHUTDOWN_LINES[] = {"Echo on", "Flow on", "BK on", "AUTO ON"};

const char* const GATE_WARNING[] = {
    " You have GATE included in your VHF path!  Every ",
    " BCN, POS, OBJ, MSG, ACK, etc, that your station ",
    " sends is being forced out onto HF via the local ",
    " GATEway.  HF is four times slower and a few VHF ",
    " stations with GATE set, will tie up the HF ZEKO ",
    " net nationwide!  GATE was designed for HF boats ",
    " and mobiles to relay their  movements back home ",
    " onto VHF.  The net will choke if VHFers use it. ",
};

bool forced(const State& s) {
  return s.frame.lastCommandKey == "T";
}

// The TNC's answer, read and let go.
void readAnswer(State& s) {
  readTncLine(s, HANDSHAKE_READ_SECONDS);
}

// Past midnight the clock starts again from 0: every due time becomes its period.
void rebaseAtMidnight(State& s) {
  TransmitState& tx = s.transmit;
  Tables& t = s.tables;
  tx.bcnNextDue = tx.bcnPeriod;
  tx.posNextDue = tx.posPeriod;
  for (std::size_t i = 1; i < tx.msgNextDue.size(); ++i) tx.msgNextDue[i] = tx.msgPeriod[i];
  for (int i = 1; i <= t.positCount; ++i) t.uplinkNextDue[i] = t.uplinkPeriod[i];
}

// The TNC in command mode: is it there, who the station is, no connection left open, the
// queued command, and back to converse mode for the beacon.
void beaconHandshake(State& s) {
  IntakeState& in = s.intake;
  sendControlC(s);
  delaySeconds(s, BCN_CTRLC_PAUSE);
  showSending(s);
  readAnswer(s);
  if (in.tncLine.empty()) {
    sendTncCommand(s, "");
    readAnswer(s);
  }
  if (right(in.tncLine, 4) != "cmd:") printAt(s, 1, 60, " *TNC not respondng*");
  sendTncCommand(s, "MYCALL " + s.settings.myCall, false);
  readAnswer(s);
  sendTncCommand(s, "D");
  readAnswer(s);
  TransmitState& tx = s.transmit;
  if (!tx.pendingTncCommand.empty()) {
    sendTncCommand(s, tx.pendingTncCommand, false);
    tx.pendingTncCommand.clear();
    readAnswer(s);
  }
  sendTncCommand(s, "conv");
}

void beaconStep(State& s) {
  TransmitState& tx = s.transmit;
  if (!(s.timer() > tx.bcnNextDue || forced(s))) return;
  beaconHandshake(s);
  sendPacket(s, rtrim(s.tables.LatestList[0].beaconText()));
  // A forced transmission leaves the schedule as it was.
  if (forced(s)) return;
  tx.bcnPeriod = grownPeriod(Schedule::BCN, tx.bcnPeriod);
  tx.bcnNextDue = s.timer() + tx.bcnPeriod;
}

// A position taken from a sensor or typed in manually keeps the time of its fix or entry;
// any other is stamped with the time it goes out.
void refreshOwnTimes(State& s) {
  StationRecord& own = s.tables.PositList[0];
  if (rtrim(own.view()).ends_with("(manual)") || isOn(s.sensors.spmOn) || isOn(s.settings.gpsPort))
    return;
  own.setReceivedText(s.frame.dayTimeStamp);
  own.setEnteredField(s.frame.entryTimeStamp);
}

void positionStep(State& s) {
  TransmitState& tx = s.transmit;
  const Settings& set = s.settings;
  if (!(s.timer() > tx.posNextDue || forced(s))) return;
  refreshOwnTimes(s);
  const StationRecord& own = s.tables.PositList[0];
  tx.posText = rtrim(own.reportText());
  showSending(s);
  // The own position is still the placeholder until it has been set.
  const bool positionSet = own.latitudeNumberText() != "0000.00";
  if (positionSet) sendPacket(s, tx.posText);
  const PositionPass pass{
      // The time stamp (the first 7 characters) does not count as a change.
      .changed = mid(tx.posText, 8) != mid(tx.lastPosText, 8),
      .forced = forced(s),
      .fromSensor = isOn(set.gpsPort) || isOn(set.satnavLink) || isOn(s.sensors.spmOn),
      .sensorReports = isOn(set.wxPort) || isOn(set.dfPort),
      .sensorPosPeriod = set.sensorPosPeriod,
  };
  // The TNC's own beacon carries the last position on if the station stops; the placeholder is
  // no position to leave beaconing.
  if (pass.changed && positionSet)
    tx.pendingTncCommand = "BT " + left(tx.posText, 26) + "/ZEKO off. TNC only";
  tx.posPeriod = nextPositionPeriod(tx.posPeriod, pass);
  tx.lastPosText = tx.posText;
  tx.posNextDue = s.timer() + tx.posPeriod;
}

// An object goes out under its own name: the name padded to 9, "*", and the record from its
// entry time on.
std::string objectPacket(const StationRecord& record) {
  return record.callsign() + "*" + rtrim(record.textFrom(19));
}

void objectPass(State& s) {
  TransmitState& tx = s.transmit;
  Tables& t = s.tables;
  tx.objNextDueAny = s.timer() + OBJ_HORIZON;
  tx.anyUplinked = OFF;
  const int count = t.positCount;
  for (int i = 1; i <= count; ++i) {
    const StationRecord& record = t.PositList[i];
    const bool eligible =
        isOn(s.settings.uplinkOn) && (isOn(tx.netconOn) || record.marker() == '+');
    if (!eligible) continue;
    tx.anyUplinked = ON;
    const double now = s.timer();
    tx.objNextDueAny = soonerDue(tx.objNextDueAny, t.uplinkNextDue[i], now);
    if (!((isOn(s.settings.xmtOn) && now > t.uplinkNextDue[i]) || forced(s))) continue;
    showSending(s);
    delaySeconds(s, OBJ_GAP * s.frame.hfFactor);
    sendPacket(s, objectPacket(t.PositList[i]));
    if (forced(s)) continue;
    t.uplinkPeriod[i] = grownPeriod(Schedule::OBJ, t.uplinkPeriod[i]);
    t.uplinkNextDue[i] = s.timer() + t.uplinkPeriod[i];
    // The last object sent sets the ToGo time, even when another is due sooner.
    tx.objNextDueAny = t.uplinkNextDue[i];
  }
}

void gateWarning(State& s) {
  Screen& screen = s.platform.screen;
  const double rowScale = s.geometry.rowScale;
  s.platform.speaker.beep();
  screen.fillBox(120, nearest(118 * rowScale), 526, nearest(246 * rowScale), 12);
  int row = 10;
  for (const char* line : GATE_WARNING) printAt(s, row++, 17, line);
  s.platform.speaker.beep();
}

}  // namespace

double grownPeriod(Schedule kind, double period) {
  switch (kind) {
    case Schedule::BCN:
      return std::min(2 * period + 2, BCN_MAX_PERIOD);
    case Schedule::POS:
      return std::min(2 * period + 2, POS_MAX_PERIOD);
    case Schedule::OBJ:
      return std::min(1.5 * period + 2, OBJ_MAX_PERIOD);
    case Schedule::MSG:
      return std::min(1.5 * period + 2, MSG_MAX_PERIOD);
  }
  return period;
}

double nextPositionPeriod(double period, const PositionPass& pass) {
  if (pass.sensorReports) return pass.sensorPosPeriod;
  if (pass.changed) return pass.fromSensor ? pass.sensorPosPeriod : CHANGED_PERIOD;
  // A forced transmission keeps the period, yet never above the ceiling.
  return pass.forced ? std::min(period, POS_MAX_PERIOD) : grownPeriod(Schedule::POS, period);
}

double soonerDue(double soonest, double due, double now) {
  const double rest = due - now;
  return rest > 0 && rest < soonest - now ? now + rest : soonest;
}

void runTransmitCycle(State& s) {
  TransmitState& tx = s.transmit;
  if (s.timer() < tx.lastSchedulerTime) rebaseAtMidnight(s);
  tx.lastSchedulerTime = s.timer();
  if ((isOn(s.settings.xmtOn) || forced(s)) && s.channels.tnc) {
    beaconStep(s);
    positionStep(s);
    objectPass(s);
    runMessagePass(s);
    drawTimersLine(s);
  }
  s.frame.lastCommandKey.clear();
}

void showSending(State& s) {
  printAt(s, 1, 60, " Sending to TNC      ");
  s.platform.screen.locate(1, 60);
  s.platform.screen.box(404, 0, 639, s.geometry.rowHeight, 14);
  s.platform.speaker.tone(SENDING_TONE_HZ, 1);
  delaySeconds(s, SENDING_PAUSE);
  // The warning does not stop the transmission; it comes with every one while GATE is in.
  if (!isOn(s.settings.hfBand) && instr(s.settings.viaPath, "GATE") > 0) gateWarning(s);
}

void toggleNetcon(State& s) {
  flipSwitch(s.transmit.netconOn);
  // 79 blanks, as it always was: the caution's last asterisk stays in column 80.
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

void handOverTnc(State& s, const std::string& beaconEvery) {
  sendTncCommand(s, "B E " + beaconEvery);
  for (const char* command : SHUTDOWN_LINES) sendTncCommand(s, command);
  if (instr(s.settings.viaPath, "GATE") > 0) sendTncCommand(s, "UN ZEKO VIA RELAY", false);
}

void tncShutdown(State& s) {
  if (!isOn(s.settings.xmtOn)) return;
  Screen& screen = s.platform.screen;
  const double rowScale = s.geometry.rowScale;
  sendControlC(s);
  s.platform.speaker.beep();
  screen.fillBox(0, nearest(114 * rowScale), 639, nearest(164 * rowScale), 14);
  printAt(s, 10, 3,
          "ZEKO has enabled your TNC BEACON (with your position) every 20 mins (B E 120)");
  printAt(s, 11, 3,
          "To SILENCE your BEACON, enter 0.  Or enter a new value (if not 120)          ");
  screen.locate(11, 74);
  const std::string every = inputLine(s, 1, 3);
  handOverTnc(s, every.empty() ? HAND_OVER_BEACON_EVERY : every);
  screen.locate(16, 1);
  screen.printLine("   ZEKO may have modified a few of your TNC parameters as follows:");
  screen.printLine();
  screen.printLine("   Echo off    MStamp off   HEAderln off    LFadd  off    FLow off");
  screen.printLine("   MRPt off    MCOM off     BKonDel  off    AUTOlf off    SCRn 0");
  screen.printLine();
  screen.box(0, nearest(194 * rowScale), 639, nearest(280 * rowScale), 12);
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

void restartPositionReports(State& s, double periodSeconds) {
  s.transmit.posPeriod = periodSeconds;
  schedulePositionReport(s, s.timer());
}

void queryReply(State& s, double factor) {
  const double delay =
      factor * intPart(s.platform.random.next() * QUERY_SPREAD_SECONDS * s.frame.hfFactor) +
      QUERY_MIN_DELAY_SECONDS;
  scheduleAllReports(s, s.timer() + delay);
}

}  // namespace zeko
