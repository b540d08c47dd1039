// Grid-square reports and coordinate texts: a Maidenhead locator becomes a plottable position
// with its note, decimal degrees become the record's latitude and longitude texts, and the body
// of a GGA sentence sent without its name gets the name back.
#pragma once

#include <string>
#include <string_view>

namespace zeko {

// The latitude text DDMM.mmN (8 characters) and longitude text DDDMM.mmW (9 characters).
struct LatLonText {
  std::string latitude;
  std::string longitude;
};

// A grid-square report converted: "/" latitude "/" longitude (19 characters, the unsure
// decimals blanked), the note that starts the comment (its first character is the symbol), and
// the view range in miles below which the map no longer shows the station.
struct GridPosition {
  std::string latLonText;
  std::string note;
  int hideBelowRange = 0;
};

// Degrees (north and west positive) as the record's texts; minutes are truncated, not rounded.
LatLonText formatLatLon(double lat, double lon);
// The locator in square brackets that follows the header ending at `headerEnd`, spread by the
// letters of the sender's callsign so that stations in one square do not share one point.
GridPosition gridToPosition(std::string_view line, int headerEnd, std::string_view srcCall9);
// When the information field is the body of a GGA sentence (a time, the latitude with N or S
// and the longitude with W or E), the line gains the sentence name and infoType becomes "$".
void restoreGgaName(std::string& line, std::string& infoType, int headerEnd);

}  // namespace zeko
