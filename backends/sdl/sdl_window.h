// The station in a window: the framebuffer shown at the monitor's 4:3 picture (letterboxed,
// resizable down to a size where every text column stays readable, nearest-neighbour), the PC
// keyboard from the window's key events, and the poll that presents the screen, pumps events
// and sleeps until there is something to do.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace zeko {

class SdlWindow : public EventPump, public Keyboard {
 public:
  // Sleeps until `seconds` have passed (at least until the clock's next hundredth), a byte
  // arrives on a serial line or, when `displayFd` is not -1, the display connection has
  // something to read.
  using Sleep = std::function<void(double seconds, int displayFd)>;
  // Whether input on every open line wakes that sleep; while not, the window never sleeps
  // past the next hundredth.
  using InputWakes = std::function<bool()>;

  // Raises std::runtime_error when no window can be opened (no display).
  SdlWindow(Screen& screen, Sleep sleep, InputWakes inputWakes);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Presents the screen when it changed (at most 60 times a second), pumps the window's
  // events and then sleeps until a key, a byte or the next hundredth of the clock. Closing the
  // window ends the program (ProgramExit 0).
  void poll() override;
  // The same when nothing is due for `seconds`: with every event fetched it sleeps until then
  // or until the display has an event (a key, an expose, the close), so an idle window wakes
  // about once a second. A second after its last event, while an input method may still be
  // answering a key, and where its display cannot be waited on, it fetches events as often
  // as poll() does; while a line's input cannot wake it, it is poll().
  void pollIdle(double seconds) override;
  // Between the lines of a burst: presents the screen and fetches the window's events as often
  // as poll() does, without sleeping, so a burst never makes the window deaf to its keys and
  // its close.
  void busy() override;
  std::string inkey() override;

  // Presents the screen now: the rows that changed since the last time, or all of it after the
  // window was exposed or resized.
  void present();

 private:
  void pumpEvents();
  void keyDown(const SDL_KeyboardEvent& key);
  // Draws the framebuffer's rows [firstRow, endRow) into the window's surface.
  void drawRows(SDL_Surface& surface, const SDL_Rect& picture, int firstRow, int endRow);

  Screen& screen_;
  Sleep sleep_;
  InputWakes inputWakes_;
  SDL_Window* window_ = nullptr;
  // What the window shows, as colour numbers, to find the rows that changed.
  std::vector<std::uint8_t> shown_;
  std::vector<int> sourceColumn_;  // framebuffer column of each picture column
  std::uint64_t presentedChanges_ = ~std::uint64_t(0);
  std::uint32_t presentedAt_ = 0;  // SDL ticks
  std::uint32_t pumpedAt_ = 0;
  std::uint32_t eventAt_ = 0;  // SDL ticks of the last event of the window
  int displayFd_ = -1;
  bool exposed_ = true;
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
