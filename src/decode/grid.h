// Grid-square reports: a Maidenhead locator becomes a plottable position with its note, and the
// body of a GGA sentence sent without its name gets the name back. The record's coordinate
// texts (formatLatLon) belong to the record.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"
#include "state/records.h"

namespace zeko {

// A grid-square report converted: "/" latitude "/" longitude (19 characters, the unsure
// decimals blanked), the note that starts the comment (its first character is the symbol), and
// the view range in miles below which the map no longer shows the station.
struct GridPosition {
  ShortText<19> latLonText;
  std::string_view note;
  int hideBelowRange = 0;
};

// The locator in square brackets that follows the header ending at `headerEnd`, spread by the
// letters of the sender's callsign so that stations in one square do not share one point.
GridPosition gridToPosition(std::string_view line, int headerEnd, std::string_view srcCall9);
// When the information field is the body of a GGA sentence (a time, the latitude with N or S
// and the longitude with W or E), the line gains the sentence name and the call says so (the
// information type then becomes "$").
bool restoreGgaName(std::string& line, int headerEnd);

}  // namespace zeko
