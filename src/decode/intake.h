// The TNC line intake: reading monitor lines from channel 1, checking and splitting the packet
// header, the destination filter, the heard count, and handing the information field to the
// decoder that reads it. Also the reply to a network query.
#pragma once

#include "state/state.h"

namespace zeko {

// The receive buffer of channel 1, in bytes; no TNC line is longer.
constexpr int TNC_BUFFER_BYTES = 2048;

// Processes every line the TNC has sent until nothing waits on channel 1; each line leaves its
// status tag on row 25. The main loop calls it when more than 9 bytes wait.
void readPackets(State& s);
// One line into tncLine: up to the first carriage return, or whatever has arrived when the
// time-out runs out; leading control characters (the line feed) are dropped.
void readTncLine(State& s, double timeoutSeconds);
// The bytes waiting on channel 1 (0 when it is not open). When the line is found lost in the
// middle of a line, what the buffer holds of it is processed at once as a line of its own, then
// the loss is raised (ZekoError 57).
int tncBytesWaiting(State& s);
// Drops everything the TNC has sent and not yet been read.
void flushTnc(State& s);
// Reschedules every transmission to a random moment (factor 1, a general query) or to 10
// seconds from now (factor 0, a query inside a message).
void queryReply(State& s, double factor);

}  // namespace zeko
