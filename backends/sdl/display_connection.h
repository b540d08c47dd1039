// The window's connection to its display: its file descriptor, for a poll that sleeps until the
// display has something to say (a key, an expose, the close), whether it has something queued
// now, and whether it was lost (the X server ended or the remote session dropped).
#pragma once

#include <SDL.h>

namespace zeko {

class DisplayConnection {
 public:
  // The connection of an X11 window; where the window's display cannot be waited on this way
  // (another video driver) fd() is -1 and the caller paces itself instead. A lost connection no
  // longer ends the process: lost() says so and the window stops using it.
  explicit DisplayConnection(SDL_Window* window);
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  int fd() const { return fd_; }
  bool lost() const { return lost_; }
  // The display's name (":0"), for what stderr says when it is lost.
  const char* name() const;
  // Whether events wait on the connection, read already or still unread: a key answered at once
  // instead of at the next fetch.
  bool hasInput() const;

 private:
  void* display_ = nullptr;
  int fd_ = -1;
  bool lost_ = false;
};

}  // namespace zeko
