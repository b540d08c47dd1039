// Announcing new beacons and messages in Morse on the speaker: the table of patterns and the
// tones, queued behind each other while the station waits only for room in the queue.
#include "transmit/morse.h"

#include <array>
#include <cctype>

#include "console/utilities.h"
#include "core/text.h"

namespace zeko {

namespace {

// Each entry is the character and its pattern: "-" a unit of tone, a blank a unit of
// silence; a dit is "-", a dah "---", elements one blank apart.
constexpr std::array<std::string_view, 42> MORSE_TABLE = {
    "         ",  // the blank: 8 units of silence, the word space
    "A- ---",
    "B--- - - -",
    "C--- - --- -",
    "D--- - -",
    "E-",
    "F- - --- -",
    "G--- --- -",
    "H- - - -",
    "I- -",
    "J- --- --- ---",
    "K--- - ---",
    "L- --- - -",
    "M--- ---",
    "N--- -",
    "O--- --- ---",
    "P- --- --- -",
    "Q--- --- - ---",
    "R- --- -",
    "S- - -",
    "T---",
    "U- - ---",
    "V- - - ---",
    "W- --- ---",
    "X--- - - ---",
    "Y--- - --- ---",
    "Z--- --- - -",
    ".- --- - --- - ---",
    ",--- --- - - --- ---",
    "=--- - - - ---",
    "/--- - - --- -",
    "1- --- --- --- ---",
    "2- - --- --- ---",
    "3- - - --- ---",
    "4- - - - ---",
    "5- - - - -",
    "6--- - - - -",
    "7--- --- - - -",
    "8--- --- --- - -",
    "9--- --- --- --- -",
    "0--- --- --- --- ---",
    "?- - --- --- - -",
};

std::string_view patternOf(char c) {
  for (std::string_view entry : MORSE_TABLE) {
    if (entry.front() == c) return entry.substr(1);
  }
  return {};
}

// The speaker plays in the background; while its queue is full the station waits here,
// with the window kept alive, and goes on as soon as there is room.
void queueTone(State& s, double frequencyHz, double ticks) {
  while (!s.platform.speaker.hasRoom()) pollPlatform(s);
  s.platform.speaker.tone(frequencyHz, ticks);
}

}  // namespace

void soundNewTone(State& s, double frequencyHz, double ticks) {
  if (isOn(s.transmit.cwIdOn))
    queueTone(s, frequencyHz, ticks);
  else
    s.platform.speaker.tone(frequencyHz, ticks);
}

void announceInMorse(State& s) {
  if (!isOn(s.transmit.cwIdOn)) return;
  const Tables& t = s.tables;
  const std::string newest = t.AllBeaconList[t.allCount].text();
  showStatus(s, 5, newest);
  printAt(s, 1, 60, " Paused - Sending CW");
  s.platform.screen.box(404, 0, 639, s.geometry.rowHeight, 14);
  playMorse(s, "de " + rtrim(newest), s.settings.cwSpeed);
}

void playMorse(State& s, std::string_view text, double speed) {
  const double unit = speed / 15;
  // A beacon line's columns 10-25 (positions 13-28 after "de "): the received time and the
  // time stamp of the text. A message line, with its ":" at position 14, goes whole.
  const bool beaconLine = mid(text, 14, 1) != ":";
  for (int i = 1; i <= static_cast<int>(text.size()); ++i) {
    if (beaconLine && i == 13) i = 29;
    if (i > static_cast<int>(text.size())) break;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i - 1])));
    const std::string_view pattern = patternOf(c);
    if (pattern.empty()) continue;
    for (const char element : pattern)
      queueTone(s, element == '-' ? MORSE_TONE : MORSE_SILENT_TONE, unit);
    queueTone(s, MORSE_SILENT_TONE, MORSE_CHAR_GAP);
  }
}

}  // namespace zeko
