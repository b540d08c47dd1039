// The window: presenting the framebuffer at 4:3, the key events, and the sleeping poll.
#include "sdl/sdl_window.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/error.h"
#include "platform/palette.h"
#include "sdl/display_connection.h"
#include "sdl/sdl_keys.h"

namespace zeko {

namespace {

// The monitor showed both 640x350 and 640x200 as a 4:3 picture.
constexpr int PICTURE_WIDTH = 4, PICTURE_HEIGHT = 3;
constexpr int START_WIDTH = 960, START_HEIGHT = 720;
// A screen that keeps changing is shown at most this often.
constexpr std::uint32_t PRESENT_INTERVAL_MS = 16;
// The window's events are fetched at least this often, besides whenever its display has one:
// an input method answering a key over a connection of its own is heard within this time.
constexpr std::uint32_t EVENT_INTERVAL_MS = 25;
// For this long after an event the window keeps to that interval: an input method answers a
// key over its own connection, which an idle sleep does not wait on.
constexpr std::uint32_t LIVELY_MS = 1000;

// Seconds until `interval` milliseconds have passed, `since` of them already gone.
double secondsLeft(std::uint32_t since, std::uint32_t interval) {
  return since >= interval ? 0 : (interval - since) / 1e3;
}

std::runtime_error sdlError(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// SDL falls back to drivers that show nothing when there is no display; unless the operator
// asked for one of them by name, that counts as no display.
bool showsNothing(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string name = driver ? driver : "";
  return (!asked || !*asked) && (name == "offscreen" || name == "dummy");
}

// Whether a display may be there to open: an X11 or Wayland one named in the environment, or a
// video driver the operator named. Without one SDL is not started at all, so its probing of
// the drivers prints nothing a station without a display does not need.
bool displayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = SDL_getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

SDL_Rect pictureRect(int windowWidth, int windowHeight) {
  int w = windowWidth;
  int h = windowWidth * PICTURE_HEIGHT / PICTURE_WIDTH;
  if (h > windowHeight) {
    h = windowHeight;
    w = windowHeight * PICTURE_WIDTH / PICTURE_HEIGHT;
  }
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

SdlWindow::SdlWindow(Screen& screen, Sleep sleep, InputWakes inputWakes,
                     StopRequested stopRequested)
    : screen_(screen),
      sleep_(std::move(sleep)),
      inputWakes_(std::move(inputWakes)),
      stopRequested_(std::move(stopRequested)) {
  // The front end takes SIGTERM, SIGINT and SIGHUP itself, each the same way.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!displayNamed()) throw std::runtime_error("no display");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("no display");
  if (showsNothing(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display");
  }
  // The picture is drawn in software straight into the window's own framebuffer (shared
  // memory on X11): for a 640-pixel picture that changes a few rows a second this costs less
  // than bringing up a GL driver (memory, threads and idle CPU), with or without a graphics
  // card.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("ZEKO", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, START_WIDTH,
                             START_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlError("cannot open the window");
  }
  SDL_SetWindowMinimumSize(window_, MINIMUM_WINDOW_WIDTH, MINIMUM_WINDOW_HEIGHT);
  if (!SDL_GetWindowSurface(window_)) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlError("cannot draw in the window");
  }
  SDL_StartTextInput();
  display_ = std::make_unique<DisplayConnection>(window_);
}

SdlWindow::~SdlWindow() {
  // A lost display is not spoken to again: the process is on its way out.
  if (displayLost()) return;
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::displayLost() const {
  return display_->lost();
}

std::string SdlWindow::displayName() const {
  return display_->name();
}

bool SdlWindow::presentDue(std::uint32_t now) const {
  return exposed_ || (screen_.changes() != presentedChanges_ &&
                      (keyTaken_ || now - presentedAt_ >= PRESENT_INTERVAL_MS));
}

int SdlWindow::liveFd() const {
  return displayLost() ? -1 : display_->fd();
}

void SdlWindow::endWhenAsked() {
  if (ended_) return;
  if (displayLost() || stopRequested_()) {
    ended_ = true;
    throw ProgramExit{0, true};
  }
}

void SdlWindow::poll() {
  endWhenAsked();
  if (!displayLost()) {
    const std::uint32_t now = SDL_GetTicks();
    if (presentDue(now)) present();
    if (now - pumpedAt_ >= EVENT_INTERVAL_MS || display_->hasInput()) {
      pumpedAt_ = now;
      pumpEvents();
    }
    endWhenAsked();
  }
  if (keys_.empty()) sleep_(0, liveFd());
}

void SdlWindow::pollIdle(double seconds) {
  if (!inputWakes_() || displayLost()) {
    poll();
    return;
  }
  endWhenAsked();
  const std::uint32_t now = SDL_GetTicks();
  if (presentDue(now)) present();
  // Presenting may have read events off the connection: they are fetched after it, so that
  // a sleep on the connection is woken only by what comes later.
  const bool onDisplay =
      liveFd() >= 0 && seconds * 1000 > EVENT_INTERVAL_MS && now - eventAt_ >= LIVELY_MS;
  if (onDisplay || now - pumpedAt_ >= EVENT_INTERVAL_MS || display_->hasInput()) {
    pumpedAt_ = now;
    pumpEvents();
  }
  endWhenAsked();
  if (!keys_.empty()) return;
  double wait = seconds;
  const std::uint32_t after = SDL_GetTicks();
  if (exposed_ || screen_.changes() != presentedChanges_)
    wait = std::min(wait, secondsLeft(after - presentedAt_, PRESENT_INTERVAL_MS));
  if (!onDisplay) wait = std::min(wait, secondsLeft(after - pumpedAt_, EVENT_INTERVAL_MS));
  sleep_(wait, liveFd());
}

void SdlWindow::busy() {
  endWhenAsked();
  if (displayLost()) return;
  const std::uint32_t now = SDL_GetTicks();
  if (now - pumpedAt_ < EVENT_INTERVAL_MS && !display_->hasInput()) return;
  pumpedAt_ = now;
  if (exposed_ || screen_.changes() != presentedChanges_) present();
  pumpEvents();
  endWhenAsked();
}

std::string SdlWindow::inkey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  keyTaken_ = true;
  return key;
}

void SdlWindow::present() {
  if (displayLost()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) {
    if (displayLost()) return;
    throw sdlError("cannot draw in the window");
  }
  const SDL_Rect picture = pictureRect(surface->w, surface->h);
  const int height = screen_.height();
  const std::size_t count = static_cast<std::size_t>(Screen::WIDTH) * height;
  const std::uint8_t* colours = screen_.pixels();
  const bool whole = exposed_ || shown_.size() != count ||
                     sourceColumn_.size() != static_cast<std::size_t>(picture.w);
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    sourceColumn_.resize(static_cast<std::size_t>(picture.w));
    for (int x = 0; x < picture.w; ++x) sourceColumn_[x] = x * Screen::WIDTH / picture.w;
    shown_.assign(colours, colours + count);
    drawRows(*surface, picture, 0, height);
    SDL_UpdateWindowSurface(window_);
  } else {
    // The band of rows that differ from what the window shows.
    int first = 0, end = height;
    const auto rowDiffers = [&](int y) {
      const std::size_t at = static_cast<std::size_t>(y) * Screen::WIDTH;
      return std::memcmp(colours + at, shown_.data() + at, Screen::WIDTH) != 0;
    };
    while (first < height && !rowDiffers(first)) ++first;
    while (end > first && !rowDiffers(end - 1)) --end;
    if (first < end) {
      const std::size_t from = static_cast<std::size_t>(first) * Screen::WIDTH;
      const std::size_t to = static_cast<std::size_t>(end) * Screen::WIDTH;
      std::copy(colours + from, colours + to, shown_.begin() + static_cast<std::ptrdiff_t>(from));
      drawRows(*surface, picture, first, end);
      const int top = picture.y + (first * picture.h + height - 1) / height;
      const int bottom = picture.y + (end * picture.h + height - 1) / height;
      const SDL_Rect band{picture.x, top, picture.w, bottom - top};
      SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
  }
  presentedChanges_ = screen_.changes();
  presentedAt_ = SDL_GetTicks();
  exposed_ = false;
  keyTaken_ = false;
}

void SdlWindow::drawRows(SDL_Surface& surface, const SDL_Rect& picture, int firstRow, int endRow) {
  const int height = screen_.height();
  Uint32 palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = SDL_MapRGB(surface.format, EGA_PALETTE[i].r, EGA_PALETTE[i].g, EGA_PALETTE[i].b);
  }
  if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
  const int bytes = surface.format->BytesPerPixel;
  for (int y = 0; y < picture.h; ++y) {
    const int row = y * height / picture.h;
    if (row < firstRow || row >= endRow) continue;
    const std::uint8_t* source = screen_.pixels() + static_cast<std::size_t>(row) * Screen::WIDTH;
    auto* line = static_cast<std::uint8_t*>(surface.pixels) +
                 static_cast<std::ptrdiff_t>(picture.y + y) * surface.pitch +
                 static_cast<std::ptrdiff_t>(picture.x) * bytes;
    for (int x = 0; x < picture.w; ++x) {
      // In the window's own pixel format (4 bytes on every desktop of today).
      const Uint32 pixel = palette[source[sourceColumn_[x]] & 15];
      std::memcpy(line + x * bytes, &pixel, static_cast<std::size_t>(bytes));
    }
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

void SdlWindow::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    eventAt_ = SDL_GetTicks();
    switch (e.type) {
      // The close button.
      case SDL_QUIT:
        if (ended_) break;
        ended_ = true;
        throw ProgramExit{0, true};
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed_ = true;
        }
        break;
      case SDL_KEYDOWN:
        keyDown(e.key);
        break;
      case SDL_TEXTINPUT:
        if (!dropTypedText_) {
          for (const char c : keyTextForTypedText(e.text.text)) keys_.emplace_back(1, c);
        }
        dropTypedText_ = false;
        break;
      default:
        break;
    }
  }
}

void SdlWindow::keyDown(const SDL_KeyboardEvent& key) {
  const Uint16 mod = key.keysym.mod;
  dropTypedText_ = (mod & (KMOD_CTRL | KMOD_ALT)) && !(mod & KMOD_MODE);
  std::string text = keyTextForKeyDown(key.keysym.sym, mod);
  if (!text.empty()) keys_.push_back(std::move(text));
}

}  // namespace zeko
