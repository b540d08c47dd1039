// What the operator lays over the map: the feature switches and their menu, the place names of
// the map file, the outlines of the catalogue maps, the grid-square lines with the cursor's
// locator, and the range rings.
#pragma once

#include <string>

#include "state/state.h"

namespace zeko {

// What the key handler does after the feature menu.
enum FeatureAnswer : int {
  FEATURES_NOTHING = 0,
  FEATURES_REDRAW = 1,
  FEATURES_REPLOT = 2,
  FEATURES_LABELS = 3,
};

// Alt-F: asks for one feature letter and toggles that switch.
int featuresMenu(State& s);
// Alt-F whole: the menu, then the redraw, replot or labels it asks for.
void runFeaturesMenu(State& s);
// The banner of the switched-off features on row 1.
void showFeaturesOff(State& s);
// The place names of the map being drawn that belong to the current range.
void drawCityLabels(State& s);
// The outline and name of every catalogue map larger than borderMinSize.
void showMapBorders(State& s);
void toggleMapBorders(State& s);   // Alt-M
void smallerMapBorders(State& s);  // F3
void largerMapBorders(State& s);   // F4
// G: the grid-square lines of the view and the locator of the cursor.
void showGridSquare(State& s);
// The six-character locator of a place (degrees, west positive).
std::string gridLocator(double lat, double lon);
// R: rings at about the range and half the range from the centre.
void drawRangeRings(State& s);

}  // namespace zeko
