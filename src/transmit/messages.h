// One-line messages between stations: the outgoing and incoming lists, the message keys, the
// window above the control panel, acknowledgements and the message pass of the transmit cycle.
#pragma once

#include <string_view>

#include "state/state.h"

namespace zeko {

// The text of a message, at most.
constexpr int MSG_TEXT_MAX = 67;
// The addressee of a message: a callsign with its SSID, blank-padded.
constexpr int ADDRESSEE_WIDTH = 9;
// With this many outgoing messages or more, a finished one makes room for a new one.
constexpr int OUT_MSG_PURGE_AT = 9;
constexpr int OUT_MSG_CAPACITY = 10;
// Outgoing and incoming lines together; the incoming list holds 22 - outMsgCount.
constexpr int MSG_WINDOW_MAX = 21;
constexpr int MSG_LINES_MAX = 22;
// More copies of one message than this: the sender has not heard the acknowledgements.
constexpr int DUPE_WARN_AT = 4;

// A monitored line whose information field is a 9-character addressee, ":" and the text;
// `headerEnd` is the position of the header's ":" and `sender` the source padded to 9.
void receiveMessage(State& s, std::string_view line, int headerEnd, std::string_view sender);
// An acknowledgement (kind "ACK") or rejection ("REJ") of message `number` from `sender`:
// the oldest unfinished message to that station with that number is finished, and the next
// one to that station goes out at once.
void ackReceived(State& s, std::string_view sender, char number, std::string_view kind);

// S: type and queue a one-line message.
void sendMessage(State& s);
// E: erase the first finished outgoing message, or else the oldest (with the window up).
void eraseOutgoing(State& s);
// Before a new message: the first finished outgoing message goes. Whether one went.
bool purgeFinished(State& s);
// K: kill the oldest incoming message (with the window up).
void killIncoming(State& s);
// Removes outgoing message i; the later ones move down with their periods and due times.
void deleteOutgoing(State& s, int i);
// The message window above the control panel: outgoing lines, then incoming ones.
void showMessageWindow(State& s);
// The message pass of the transmit cycle: the oldest pending message to each addressee goes
// out when due (all of them with T, or with M while the window is up).
void runMessagePass(State& s);

}  // namespace zeko
