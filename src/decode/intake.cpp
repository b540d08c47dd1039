// The TNC line intake: a monitor line through the length check, the header checks, the
// destination filter and the heard count, to the word of what it is. Every line leaves a status
// tag on row 25, so the operator sees at a glance what became of each packet.
#include "decode/intake.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/utilities.h"
#include "core/text.h"
#include "decode/grid.h"
#include "decode/reports.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr int LONGEST_LINE = 128;
constexpr int SHORTEST_SOURCE = 3;
constexpr int LONGEST_SOURCE = 9;
// The header's ":" must come early enough to leave room for a source, a destination and a
// path, and at least 3 characters of information after it.
constexpr int LATEST_HEADER_END = 21;
// Destinations heard while only beacons are accepted: BEACON, ZEKO, MAIL, ID, CQ, DF, SKYWRN
// and QST.
constexpr std::array<std::string_view, 8> ACCEPTED_DESTINATIONS = {"BE", "ZE", "MA", "ID",
                                                                   "CQ", "DF", "SK", "QS"};
static_assert(std::all_of(ACCEPTED_DESTINATIONS.begin(), ACCEPTED_DESTINATIONS.end(),
                          [](std::string_view prefix) { return prefix.size() == 2; }));
// Two characters as one number.
constexpr int twoCharacterCode(std::string_view text) {
  return static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
}
constexpr std::array<int, ACCEPTED_DESTINATIONS.size()> ACCEPTED_CODES = [] {
  std::array<int, ACCEPTED_DESTINATIONS.size()> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i)
    codes[i] = twoCharacterCode(ACCEPTED_DESTINATIONS[i]);
  return codes;
}();
// Compared with the prefix's own length, so the compiler tests the few characters in line
// instead of calling a library comparison for every line heard.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Whether the character at 1-based `position` is `c` (false beyond the end of the line): the
// header tests look at single columns of every line heard.
bool charIs(std::string_view text, int position, char c) {
  return position >= 1 && static_cast<std::size_t>(position) <= text.size() &&
         text[static_cast<std::size_t>(position - 1)] == c;
}

// Sentences from a GPS wired to the TNC, or none.
LineKind tncSentence(State& s) {
  IntakeState& in = s.intake;
  if (isOn(s.sensors.spmOn) && startsWith(in.tncLine, "$") && charIs(in.tncLine, 7, ','))
    return LineKind::OwnSentence;
  if (startsWith(in.tncLine, "$GPVTG")) {
    in.statusTag = "LN2:";
    return LineKind::OwnCourse;
  }
  return LineKind::Done;
}

// The source before the first ">" at or after position 4; false when the packet goes no
// further (no usable source, or the own station heard back through a digipeater).
bool takeSource(State& s) {
  IntakeState& in = s.intake;
  const int sourceLength = instr(in.tncLine, ">", 4) - 1;
  if (sourceLength < SHORTEST_SOURCE || sourceLength > LONGEST_SOURCE) {
    in.statusTag = "No>:";
    return false;
  }
  const std::string_view source =
      std::string_view(in.tncLine).substr(0, static_cast<std::size_t>(sourceLength));
  if (source == s.settings.myCall) {
    in.statusTag = "My:";
    return false;
  }
  in.srcCall = source;
  // Copied whole from the field before: a fixed-size copy instead of one of the source's length.
  in.srcCall9 = in.srcCall;
  in.srcCall9.padTo(9);
  in.srcKey = in.srcCall9;
  in.srcKey.append(" ");
  in.destPrefix.assign(midView(in.tncLine, sourceLength + 2, 2));
  return true;
}

bool destinationAccepted(State& s) {
  if (!isOn(s.settings.beaconsOnly)) return true;
  // Two characters compared as one number, not by a library comparison for each destination.
  const std::string_view heard = s.intake.destPrefix;
  if (heard.size() == 2)
    for (int accepted : ACCEPTED_CODES)
      if (twoCharacterCode(heard) == accepted) return true;
  s.intake.statusTag = "To?:";
  return false;
}

bool headerEndFound(State& s) {
  IntakeState& in = s.intake;
  in.headerEnd = instr(in.tncLine, ":", 7);
  if (in.headerEnd > LATEST_HEADER_END || in.headerEnd > in.lineLength() - 3) {
    in.statusTag = "Hdr?";
    return false;
  }
  return true;
}

void countStation(State& s) {
  IntakeState& in = s.intake;
  s.tables.latestIndex = findLatest(s.tables, in.srcKey);
  if (s.tables.latestIndex == -1) {
    addLatest(s, in.srcKey);
    in.statusTag = "Add:";
  }
  countHeard(s);
}

// A "$" packet carries a sentence; anything else is information for the report decoders.
LineKind informationKind(State& s) {
  IntakeState& in = s.intake;
  if (in.infoType != "$" && charIs(in.tncLine, in.headerEnd + 7, ','))
    if (restoreGgaName(in.tncLine, in.headerEnd)) in.infoType = "$";
  if (in.infoType == "$") return LineKind::Sentence;
  in.statusTag = "ZEK:";
  in.infoText.assign(midView(in.tncLine, in.headerEnd + 1));
  return LineKind::Information;
}

}  // namespace

LineKind examineLine(State& s) {
  IntakeState& in = s.intake;
  if (in.lineLength() > LONGEST_LINE) {
    in.statusTag = "Long";
    return LineKind::Done;
  }
  if (in.lineLength() >= SHORTEST_SHOWN_LINE) showStatus(s, 5, in.tncLine);
  if (const LineKind sentence = tncSentence(s); sentence != LineKind::Done) return sentence;
  if (!takeSource(s) || !destinationAccepted(s) || !headerEndFound(s)) return LineKind::Done;
  countStation(s);
  if (charIs(in.tncLine, in.headerEnd + 10, ':')) {
    in.statusTag = "Msg:";
    return LineKind::Message;
  }
  if (charIs(in.tncLine, in.headerEnd + 10, '*')) rewriteObject(s);
  in.infoType.assign(midView(in.tncLine, in.headerEnd + 1, 1));
  return informationKind(s);
}

}  // namespace zeko
