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
// TNC_CMD_PAUSE unless `pause` is false. Nothing is written while channel 1 is closed.
void sendTncCommand(State& s, std::string_view line, bool pause = true);
// One packet in converse mode: the text made safe and a carriage return.
void sendPacket(State& s, std::string_view text);
// Control-C alone, without a carriage return.
void sendControlC(State& s);

// Sends the TNC initialisation sequence with `path` as the unproto path, noting the up count of
// channel 1 it was sent on.
void initTnc(State& s, const std::string& path);

// N: notes on TNCs with other command sets.
void showNonStdTncs(State& s);
// Shift-F1: the TNC answers to WIDE as well.
void setWideAlias(State& s);

}  // namespace zeko
