// Kept apart from the window's own code: the X11 headers define names (None, Status, Window)
// that the rest of the program must not see.
#include "sdl/display_connection.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace zeko {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's own handlers of a lost connection end the process: these return instead, and every
// later call on the connection then fails without blocking. The window says what happened.
int noteLostConnection(Display*) {
  return 0;
}
void connectionLost(Display*, void* lost) {
  *static_cast<bool*>(lost) = true;
}

}  // namespace
#endif

DisplayConnection::DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display) {
    Display* display = info.info.x11.display;
    display_ = display;
    fd_ = ConnectionNumber(display);
    XSetIOErrorHandler(noteLostConnection);
    XSetIOErrorExitHandler(display, connectionLost, &lost_);
  }
#else
  (void)window;
#endif
}

const char* DisplayConnection::name() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (display_) return DisplayString(static_cast<Display*>(display_));
#endif
  return "";
}

bool DisplayConnection::hasInput() const {
  if (fd_ < 0 || lost_) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
#endif
  pollfd waiting{fd_, POLLIN, 0};
  return ::poll(&waiting, 1, 0) > 0;
}

}  // namespace zeko
