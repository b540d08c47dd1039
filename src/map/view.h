// The map view and its one projection from latitude and longitude to screen pixels, the redraw
// of the whole map screen, and the zoom, pan and view keys' operations.
#pragma once

#include <cstdint>

#include "platform/screen.h"
#include "state/state.h"

namespace zeko {

// The screen point of a place: x grows to the east, y to the south of the map centre.
ScreenPoint toScreen(const State& s, double lat, double lon);
// A line between two projected points, however far off screen they lie.
void drawLine(State& s, ScreenPoint a, ScreenPoint b, int colour,
              std::uint16_t style = Screen::SOLID);
// The range brought into 0.125 .. 8192 miles.
double clampRange(double range);
// The projection's factors for the current centre and range (every redraw computes them).
void computeProjection(State& s);

// The general entry for redrawing the map: choose the map for the view, then showMap.
void selectMapAndRedraw(State& s);
// The map centred on the cursor and redrawn.
void recentreOnCursor(State& s);
// The whole redraw of the map already chosen: map, panel rows, cursor, stations, overlays.
void showMap(State& s);
// The part of the redraw that clears the screen and draws the map itself, its labels, the
// scale bar and the banners of row 25.
void redrawMapScreen(State& s);

// The view and map keys.
void showOtherMap(State& s);     // Shift-Home: the map chosen before this one
void showHomeView(State& s);     // End: the view start-up ended with
void showDefaultView(State& s);  // Shift-End: the view of MAPLIST.map
void showWholeMap(State& s);     // Space: every station, no map borders

}  // namespace zeko
