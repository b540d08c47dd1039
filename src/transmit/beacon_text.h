// The own beacon text: shown (B) and edited (Alt-B).
#pragma once

#include "state/state.h"

namespace zeko {

// The characters of beacon text the own LATEST record holds after its time stamps.
constexpr int BEACON_TEXT_MAX = 103;

// Rows 24 and 25: the beacon text as it goes out, with its time stamp.
void showBeaconText(State& s);
// Alt-B: a new beacon text, sent at the next transmit cycle and then on the decaying periods.
void editBeaconText(State& s);

}  // namespace zeko
