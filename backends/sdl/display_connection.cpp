// Kept apart from the window's own code: the X11 headers define names (None, Status, Window)
// that the rest of the program must not see.
#include "sdl/display_connection.h"

#include <SDL_syswm.h>

namespace zeko {

int displayConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}

}  // namespace zeko
