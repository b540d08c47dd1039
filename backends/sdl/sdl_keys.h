// The PC keyboard as the window delivers it: SDL key presses and typed text turned into the
// key texts the station reads (one character, or character 0 and the scan code).
#pragma once

#include <SDL.h>

#include <string>

namespace zeko {

// The key text of a key press, or the empty text for a key whose character arrives as typed
// text (letters, digits, punctuation without Ctrl or Alt) or that the PC had no code for.
std::string keyTextForKeyDown(SDL_Keycode key, Uint16 modifiers);
// The PC characters of typed text (UTF-8); characters the PC cannot show are dropped.
std::string keyTextForTypedText(const char* utf8);

}  // namespace zeko
