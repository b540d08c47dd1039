// The object editor: putting an object on the map at the cursor or at a typed position, moving
// a station to the cursor, changing a POSITS entry, and fixing the own position. Every record
// made here is marked "+" for uplink and stored as a moved position.
#pragma once

#include "state/state.h"

namespace zeko {

// Alt-A on the map: a new object at the cursor.
void addObjectAtCursor(State& s);
// Alt-D: a new object at a typed position.
void addObjectAtTyped(State& s);
// Ctrl-F: the own station (entry 0) at a typed position; it is not hooked.
void fixOwnPosition(State& s);
// The name of a new object at cursorPositionText, then the editor (lastCommandKey "ADD").
void addObject(State& s);
// The latitude and longitude questions, asked again until the two answers make a position
// text of 19 characters or are both empty. True when cursorPositionText holds the new one.
bool enterLatLong(State& s);
// The editor on PositList entry positIndex, at cursorPositionText: symbol, course, speed,
// comment and time, then the confirmation. lastCommandKey "ADD" counts a new object in, "FIX"
// leaves the own station unhooked.
void editStation(State& s);
// C on POSITS: the same editor on positIndex, keeping the entry where it is.
void changeStation(State& s);

}  // namespace zeko
