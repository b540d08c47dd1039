// Working values of the TNC line intake and the report decoders: the line being processed, its
// header fields and status tag, the record the decoders build from it, and the grid-square
// positions they worked out last.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"

namespace zeko {

// A callsign, its key, a destination prefix, a type character.
using HeaderField = ShortText<15>;
// Row 25's tag: four characters, or a DUPE notice with its copy count and 70 characters of the
// line.
using StatusTag = ShortText<96>;

// A grid-square report converted: "/" latitude "/" longitude (19 characters, the unsure
// decimals blanked), the note that starts the comment (its first character is the symbol), and
// the view range in miles below which the map no longer shows the station.
struct GridPosition {
  ShortText<19> latLonText;
  std::string_view note;
  int hideBelowRange = 0;
};

// The grid-square positions worked out last, by the character codes of the locator and of the
// callsign letters they were worked out from: a station sends the same locator from the same
// callsign report after report. Each station keeps its own.
struct RememberedGridPositions {
  static constexpr int INDEX_BITS = 10;
  struct Entry {
    std::array<unsigned char, 16> codes{};
    GridPosition grid;
    bool used = false;
  };
  std::array<Entry, std::size_t{1} << INDEX_BITS> entries{};
};

struct IntakeState {
  std::string tncBuffer;  // bytes from the TNC not yet split into lines (kept between passes)
  std::string tncLine;    // the current work line
  int viewOn = 0;         // VIEW mode: every TNC line is shown on row 24
  // What came of a line when the TNC's line was lost in the middle of it: taken as a line of
  // its own before anything else is read.
  std::string cutLine;
  bool cutLinePending = false;
  bool floodReported = false;     // lines were dropped in a flood, and the operator told
  bool linesLeftWaiting = false;  // the last burst stopped at a pass's share of lines

  // The header of the line being processed.
  HeaderField srcCall;          // the source callsign as received
  HeaderField srcCall9;         // srcCall blank-padded (or cut) to 9
  HeaderField srcKey;           // srcCall9 and a blank: the key of LatestList and PositList records
  HeaderField destPrefix;       // the first two characters of the destination
  int headerEnd = 0;            // position of the ":" that ends the header; 0 when there is none
  HeaderField infoType;         // the first character of the information field
  std::string infoText;         // the information field
  StatusTag statusTag{"Hrd:"};  // shown with the line in columns 1-4 of row 25

  // The report decoders' work.
  std::string newPositRecord;  // the record being built; empty when no position was stored
  int commentOffset = 0;       // from headerEnd to the first comment character
  std::string reportComment;
  std::string rewrittenLine;  // an object report's line under its own name, before it is taken
  int reportCommentLength = 0;
  int beaconRepeat = 0;  // -1 when the status text heard equals the stored one
  RememberedGridPositions gridPositions;

  int lineLength() const { return static_cast<int>(tncLine.size()); }
};

}  // namespace zeko
