// The file descriptor of the window's connection to its display, for a poll that sleeps until
// the display has something to say (a key, an expose, the close).
#pragma once

#include <SDL.h>

namespace zeko {

// The connection of an X11 window; -1 where the window's display cannot be waited on this way
// (another video driver), and the caller paces itself instead.
int displayConnectionFd(SDL_Window* window);

}  // namespace zeko
