// Announcing new beacons and messages in Morse on the speaker.
#pragma once

#include <string_view>

#include "state/state.h"

namespace zeko {

constexpr double MORSE_TONE = 800;
// An inaudible tone: timed silence between the elements.
constexpr double MORSE_SILENT_TONE = 20000;
// Silence after every character, in clock ticks, whatever the speed.
constexpr double MORSE_CHAR_GAP = 3;

// "de " and the newest AllBeaconList line in Morse, when Morse announcing is on.
void announceInMorse(State& s);
// The tone that tells of a new beacon or message, sounded ahead of its Morse announcement:
// with Morse on it waits for room behind an announcement still playing, so it is never lost.
void soundNewTone(State& s, double frequencyHz, double ticks);
// Plays the text: one unit is speed / 15 clock ticks. Characters without a pattern are
// skipped; on a beacon line the received time and the sender's time stamp are not sent.
void playMorse(State& s, std::string_view text, double speed);

}  // namespace zeko
