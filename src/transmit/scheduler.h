// The transmit scheduler: own status, position, objects and messages on decaying periods.
#pragma once

#include "state/state.h"

namespace zeko {

// The period of a packet that has just changed, and the ceilings the periods grow to.
constexpr double CHANGED_PERIOD = 8;
constexpr double BCN_MAX_PERIOD = 900;
constexpr double POS_MAX_PERIOD = 750;
constexpr double OBJ_MAX_PERIOD = 600;
constexpr double MSG_MAX_PERIOD = 750;

// The four packets that go out on decaying periods: the status beacon, the own position, the
// objects uplinked and the outgoing messages.
enum class Schedule { BCN, POS, OBJ, MSG };

// The period after a scheduled transmission at `period`: BCN and POS double it and add 2,
// OBJ and MSG add half and 2, each up to its ceiling.
double grownPeriod(Schedule kind, double period);

// What the position step saw in its pass.
struct PositionPass {
  bool changed;            // the text beyond its time stamp differs from the last one sent
  bool forced;             // the T key
  bool fromSensor;         // a GPS, satellite fix or SPM supplies the position
  bool sensorReports;      // a weather station or direction finder rides on the position
  double sensorPosPeriod;  // the operator's POS period for a sensor
};

// The POS period after the position step: a change starts again from 8 s (from the sensor
// period when a sensor supplies the position); no change lets it grow, unless forced, to at
// most the ceiling; with a weather station or direction finder it is the sensor period.
double nextPositionPeriod(double period, const PositionPass& pass);

// The soonest due time the ToGo box shows, after one more entry due at `due`: only an entry
// still to come can be sooner.
double soonerDue(double soonest, double due, double now);

// One transmit cycle: whatever is due is sent (everything, with lastCommandKey "T"), and the
// periods grow. Called by housekeeping and by the T key; clears lastCommandKey.
void runTransmitCycle(State& s);
// "Sending to TNC" on row 1 with its tone, and the GATE warning on VHF.
void showSending(State& s);
// Ctrl-N, ctrl-X, ctrl-U: the NETCON, transmit and uplink switches.
void toggleNetcon(State& s);
void toggleXmt(State& s);
void toggleUplink(State& s);
// After every command while NETCON is on: the caution line on row 24.
void showNetconCaution(State& s);
// The TNC's own beacon interval left behind when nobody answers (B E units of 10 s: 20 min).
constexpr const char* HAND_OVER_BEACON_EVERY = "120";
// On quitting with transmission on: the TNC keeps beaconing the last position on its own,
// at the interval the operator answers.
void tncShutdown(State& s);
// The commands of that hand-over, the TNC already in command mode: its beacon every
// `beaconEvery`, and the settings it had before the station.
void handOverTnc(State& s, const std::string& beaconEvery);

// Every report due at `due` (a heard net query): the status text, the own position, each
// object and each outgoing message.
void scheduleAllReports(State& s, double due);
// The own position report due at `due` (a heard weather query: it carries the weather).
void schedulePositionReport(State& s, double due);
// The position report due now, its period set to `periodSeconds`.
void restartPositionReports(State& s, double periodSeconds);
// The answer to a network query: every transmission rescheduled to a random moment (factor 1,
// a general query) or to 10 seconds from now (factor 0, a query inside a message).
void queryReply(State& s, double factor);

}  // namespace zeko
