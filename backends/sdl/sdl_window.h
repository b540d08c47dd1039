// The station in a window: the framebuffer shown at the monitor's 4:3 picture (letterboxed,
// resizable down to a size where every text column stays readable, nearest-neighbour), the PC
// keyboard from the window's key events, and the poll that presents the screen, pumps events
// and sleeps until there is something to do.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace zeko {

class DisplayConnection;

class SdlWindow : public EventPump, public Keyboard {
 public:
  // Sleeps until `seconds` have passed (at least until the clock's next hundredth), a byte
  // arrives on a serial line or, when `displayFd` is not -1, the display connection has
  // something to read.
  using Sleep = std::function<void(double seconds, int displayFd)>;
  // Whether input on every open line wakes that sleep; while not, the window never sleeps
  // past the next hundredth.
  using InputWakes = std::function<bool()>;
  // Whether the process was told to end (SIGTERM, SIGINT, SIGHUP), asked at every poll.
  using StopRequested = std::function<bool()>;

  // Raises std::runtime_error when no window can be opened (no display).
  SdlWindow(Screen& screen, Sleep sleep, InputWakes inputWakes, StopRequested stopRequested);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Presents the screen when it changed (at most 60 times a second), pumps the window's
  // events as soon as the display has one, and then sleeps until a key, a byte or the next
  // hundredth of the clock. A screen changed by a key is presented at once. Closing the window,
  // losing its display and a request to stop end the program (ProgramExit 0, closed), once:
  // the polls of the station's way out go on without ending it again, and without the
  // display once it was lost.
  void poll() override;
  // The same when nothing is due for `seconds`: with every event fetched it sleeps until then
  // or until the display has an event (a key, an expose, the close), so an idle window wakes
  // about once a second. A second after its last event, while an input method may still be
  // answering a key, and where its display cannot be waited on, it fetches events as often
  // as poll() does; while a line's input cannot wake it, it is poll().
  void pollIdle(double seconds) override;
  // Between the lines of a burst: presents the screen and fetches the window's events when the
  // display has one, at least as often as poll() does, without sleeping, so a burst never makes
  // the window deaf to its keys and its close.
  void busy() override;
  std::string inkey() override;

  // Presents the screen now: the rows that changed since the last time, or all of it after the
  // window was exposed or resized.
  void present();
  // Whether the window's display went away (the station then ended as on a close).
  bool displayLost() const;
  // The display's name, for what stderr says.
  std::string displayName() const;

 private:
  // A screen that changed is due to be shown: at once after a key, else PRESENT_INTERVAL_MS
  // after the last time.
  bool presentDue(std::uint32_t now) const;
  // The display connection to sleep on, -1 when there is none or it was lost.
  int liveFd() const;
  // Throws ProgramExit once the display is lost or the process was told to stop.
  void endWhenAsked();
  void pumpEvents();
  void keyDown(const SDL_KeyboardEvent& key);
  // Draws the framebuffer's rows [firstRow, endRow) into the window's surface.
  void drawRows(SDL_Surface& surface, const SDL_Rect& picture, int firstRow, int endRow);

  Screen& screen_;
  Sleep sleep_;
  InputWakes inputWakes_;
  StopRequested stopRequested_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<DisplayConnection> display_;
  // What the window shows, as colour numbers, to find the rows that changed.
  std::vector<std::uint8_t> shown_;
  std::vector<int> sourceColumn_;  // framebuffer column of each picture column
  std::uint64_t presentedChanges_ = ~std::uint64_t(0);
  std::uint32_t presentedAt_ = 0;  // SDL ticks
  std::uint32_t pumpedAt_ = 0;
  std::uint32_t eventAt_ = 0;  // SDL ticks of the last event of the window
  bool exposed_ = true;
  bool keyTaken_ = false;  // a key was read since the screen was last presented
  bool ended_ = false;     // the program was told to end
  // A key with Ctrl or Alt made its key text itself; the typed text that follows is dropped.
  bool dropTypedText_ = false;
  std::deque<std::string> keys_;
};

// Where the framebuffer goes in a window of the given size: the largest 4:3 rectangle that
// fits, centred.
SDL_Rect pictureRect(int windowWidth, int windowHeight);

// The smallest window: a picture as wide as the framebuffer, so that scaling drops no pixel
// column and every text column stays readable.
constexpr int MINIMUM_WINDOW_WIDTH = 640, MINIMUM_WINDOW_HEIGHT = 480;

}  // namespace zeko
