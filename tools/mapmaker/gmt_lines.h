// Reading line data in GMT's ASCII multi-segment form: what `gmt coast -M` prints and what
// GDAL's ogr2ogr writes with -f GMT.
#pragma once

#include <string_view>
#include <vector>

#include "mapmaker/map_area.h"

namespace zeko::mapmaker {

// The lines of the text: "lon lat" records (east positive, blanks, tabs or a comma between,
// further columns ignored), a line starting with ">" or a NaN record between segments, "#"
// comments and blank lines skipped. Longitudes come back west positive. Anything else stops
// the reading with std::runtime_error naming the line.
std::vector<GeoLine> readGmtLines(std::string_view text);

}  // namespace zeko::mapmaker
