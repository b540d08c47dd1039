// The map view, the map catalogue and the maps in memory.
#pragma once

#include <string>

namespace zeko {

struct MapState {
  double mapCentreLat = 0;
  double mapCentreLon = 0;
  double viewRange = 0;
  double cursorLat = 0;
  double cursorLon = 0;
  double homeLat = 0, homeLon = 0, homeRange = 0;
  double pixelsPerDegree = 40;
  double cursorScale = 1;
  int borderMinSize = 256;
  std::string catalogueFileName = "MAPLIST.map";
  std::string defaultPositionsName = "Default Positions";
  int bordersOn = 0;
};

}  // namespace zeko
