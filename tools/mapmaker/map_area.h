// The area a map covers and the map file's coordinate system: the box around the centre, the
// longitude window lines are wrapped into, clipping to the box and the vector units.
#pragma once

#include <string>
#include <vector>

#include "state/map_state.h"

namespace zeko::mapmaker {

// Degrees, north and west positive, as everywhere in the station.
using GeoLine = std::vector<GeoPoint>;

// A catalogue area: `sizeNm` nautical miles of latitude either side of the centre and the same
// distance east and west (measured at the centre's latitude).
class MapArea {
 public:
  // The numbers are taken as they read back from the catalogue line they will be written to.
  MapArea(double centreLat, double centreLon, double sizeNm);

  double centreLat() const { return centreLat_; }
  double centreLon() const { return centreLon_; }
  double sizeNm() const { return sizeNm_; }
  double south() const { return south_; }
  double north() const { return north_; }
  // West positive: the east edge has the smaller longitude.
  double eastLon() const { return eastLon_; }
  double westLon() const { return westLon_; }
  // Nautical miles per degree of longitude at the centre's latitude.
  double nmPerLonDegree() const;

  // The longitude moved by whole turns into the half-turn either side of the centre.
  double wrapLon(double lon) const;
  bool contains(GeoPoint point) const;
  // The pieces of a line inside the box, each point wrapped into the window; a line that jumps
  // half a turn (crossing the window's seam) is cut there.
  std::vector<GeoLine> clip(const GeoLine& line) const;
  // GMT's region option for data around the box, east positive ("-R-78.1/-73.9/37.9/41.1"):
  // a little larger than the box, which the clipping then cuts cleanly.
  std::string gmtRegion() const;

 private:
  double centreLat_, centreLon_, sizeNm_;
  double south_, north_, eastLon_, westLon_;
};

// The map file's origin and scale: its vector units grow to the east (x) and south (y) of the
// origin. The origin is the south-east corner of the area, so every
// view inside the area has positive drawing offsets (the redraw skips the vectors of a map
// whose offsets fall below -32000), and the scale is the largest that keeps the whole area
// inside 16-bit vector units.
struct MapProjection {
  double originLat = 0;
  double originLon = 0;
  double scale = 1;

  static MapProjection forArea(const MapArea& area);
  // Never x = 0, which the file reserves for its markers: a point on the origin's meridian is
  // moved one unit west, into the area.
  MapPoint toUnits(GeoPoint point) const;
};

// The value a number reads back as from its number text (what the station will see).
double asWritten(double value);

}  // namespace zeko::mapmaker
