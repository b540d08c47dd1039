// The map catalogue MAPLIST.map: a new catalogue with its default view, its entries, and
// adding the entry of a new map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/map_state.h"

namespace zeko::mapmaker {

constexpr std::string_view CATALOGUE_BEGIN_LINE = "* BEGIN *";
// The station keeps at most MAX_CATALOGUE_INDEX entries and warns from this many on.
constexpr int CATALOGUE_WARNING_ENTRIES = 97;

// The head of the catalogue: the view the station starts with and its zulu offset.
struct CatalogueView {
  double lat = 0;
  double lon = 0;
  double range = 64;  // statute miles
  double zuluOffsetHours = 0;
};

// The four head lines, the commentary and the "* BEGIN *" line.
std::string newCatalogueText(const CatalogueView& view);

// The entries after the "* BEGIN *" line as the station keeps them, leaving out those whose
// name begins with "*". Raises std::runtime_error for a catalogue without that line.
std::vector<CatalogueEntry> readCatalogueEntries(std::string_view catalogue);

// The catalogue with the entry in place of an entry of the same file name, or else added at
// the end. Raises std::invalid_argument for a name the catalogue cannot carry and
// std::runtime_error when the station would not keep the entry.
std::string withCatalogueEntry(std::string_view catalogue, const CatalogueEntry& entry);

}  // namespace zeko::mapmaker
