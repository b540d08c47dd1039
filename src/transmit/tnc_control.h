// Setting up the TNC and talking to it: the initialisation sequence, the command and packet
// lines every part of the station writes, the WIDE alias and the notes on other TNCs.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace zeko {

// The pause after every command line sent to the TNC.
constexpr double TNC_CMD_PAUSE = 0.05;
// Control-C: the TNC leaves converse mode for its command mode.
constexpr char CONTROL_C = 3;

// The text without its control characters (below 32) and DEL. In converse mode the TNC is a
// command interpreter too: a control-C inside a line would drop it into command mode and a
// carriage return would end the line early, so nothing typed or heard may carry them.
std::string tncSafe(std::string_view text);

// One command line in command mode: the text made safe, a carriage return, and
// TNC_CMD_PAUSE unless `pause` is false. Nothing is written while channel 1 is closed; on a TNC
// not yet set up, the initialisation goes first (initNewTnc), as for a packet and a control-C.
void sendTncCommand(State& s, std::string_view line, bool pause = true);
// One packet in converse mode: the text made safe and a carriage return.
void sendPacket(State& s, std::string_view text);
// Control-C alone, without a carriage return.
void sendControlC(State& s);

// Sends the TNC initialisation sequence with `path` as the unproto path, noting, once its last
// line went out, the up count of channel 1 it was sent on.
void initTnc(State& s, const std::string& path);
// A TNC whose line is up and came up since it was last set up (it answered late, or came back
// after a loss: a restart, a re-plug, a serial server restarting) is in its default state, not
// monitoring, out of converse mode: it is initialised again as ctrl-I does, with the notice on
// row 1. Every command and packet written to it checks first, so nothing reaches a TNC before
// its initialisation has finished.
void initNewTnc(State& s);

// N: notes on TNCs with other command sets.
void showNonStdTncs(State& s);
// Shift-F1: the TNC answers to WIDE as well.
void setWideAlias(State& s);

}  // namespace zeko
