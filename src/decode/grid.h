// Grid-square reports: a Maidenhead locator becomes a plottable position with its note, and the
// body of a GGA sentence sent without its name gets the name back. The record's coordinate
// texts (formatLatLon) belong to the record.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"
#include "state/intake_state.h"
#include "state/records.h"

namespace zeko {

// The locator in square brackets that follows the header ending at `headerEnd`, spread by the
// letters of the sender's callsign so that stations in one square do not share one point. A
// position worked out before from the same characters is taken from `remembered`.
GridPosition gridToPosition(RememberedGridPositions& remembered, std::string_view line,
                            int headerEnd, std::string_view srcCall9);
namespace reference {
// The same position always worked out afresh.
GridPosition gridToPosition(std::string_view line, int headerEnd, std::string_view srcCall9);
}  // namespace reference
// When the information field is the body of a GGA sentence (a time, the latitude with N or S
// and the longitude with W or E), the line gains the sentence name and the call says so (the
// information type then becomes "$").
bool restoreGgaName(std::string& line, int headerEnd);

}  // namespace zeko
