// The window: presenting the framebuffer at 4:3, the key events, and the sleeping poll.
#include "platform/sdl/sdl_window.h"

#include <stdexcept>

#include "platform/error.h"
#include "platform/palette.h"
#include "platform/sdl/sdl_keys.h"

namespace zeko {

namespace {

// The monitor showed both 640x350 and 640x200 as a 4:3 picture.
constexpr int PICTURE_WIDTH = 4, PICTURE_HEIGHT = 3;
constexpr int START_WIDTH = 960, START_HEIGHT = 720;
// A screen that keeps changing is shown at most this often.
constexpr std::uint32_t PRESENT_INTERVAL_MS = 16;

std::runtime_error sdlError(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// SDL falls back to drivers that show nothing when there is no display; unless the operator
// asked for one of them by name, that counts as no display.
bool showsNothing(const char* driver) {
  // A variable that is set but empty counts as not asked for, and a null driver name becomes an
  // empty string, which matches neither name.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string name = driver ? driver : "";
  return (!asked || !*asked) && (name == "offscreen" || name == "dummy");
}

}  // namespace

// Tries the full window width first and falls back to the full height when the picture would be
// too tall, then centres it. A 1000x600 window gives h = 750, which exceeds 600, so the picture
// becomes 800x600 at x = 100, y = 0.
SDL_Rect pictureRect(int windowWidth, int windowHeight) {
  int w = windowWidth;
  int h = windowWidth * PICTURE_HEIGHT / PICTURE_WIDTH;
  if (h > windowHeight) {
    h = windowHeight;
    w = windowHeight * PICTURE_WIDTH / PICTURE_HEIGHT;
  }
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

// The destructor does not run when a constructor throws, so each failure below has to release by
// hand what was already set up.
SdlWindow::SdlWindow(Screen& screen, Sleep sleep) : screen_(screen), sleep_(std::move(sleep)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("no display");
  if (showsNothing(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display");
  }
  // Has to be set before present() creates the texture, which takes its scaling from the hint;
  // nearest keeps the pixels hard-edged.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window_ = SDL_CreateWindow("ZEKO", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, START_WIDTH,
                             START_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlError("cannot open the window");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlError("cannot draw in the window");
  }
  SDL_StartTextInput();
}

// The texture belongs to the renderer and the renderer to the window, so they go in that order. No
// texture exists until the first present().
SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Sleeps only when no key waits, so queued keys are handed out without delay. An exposed window is
// redrawn at once, ignoring the interval. The unsigned subtraction stays right when the
// millisecond counter wraps.
void SdlWindow::poll() {
  const std::uint32_t now = SDL_GetTicks();
  if (exposed_ ||
      (screen_.changes() != presentedChanges_ && now - presentedAt_ >= PRESENT_INTERVAL_MS)) {
    present();
  }
  pumpEvents();
  if (keys_.empty()) sleep_();
}

std::string SdlWindow::inkey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlWindow::present() {
  const int height = screen_.height();
  // A mode switch between 350 and 200 lines changes the height, and a texture cannot be resized,
  // so a new one is made.
  if (!texture_ || textureHeight_ != height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 Screen::WIDTH, height);
    if (!texture_) throw sdlError("cannot make the picture");
    textureHeight_ = height;
  }
  const std::size_t count = static_cast<std::size_t>(Screen::WIDTH) * height;
  rgb_.resize(count);
  const std::uint8_t* colours = screen_.pixels();
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb& c = EGA_PALETTE[colours[i] & 15];
    // Opaque ARGB: red 0xAA, green 0x55, blue 0 gives 0xFFAA5500.
    rgb_[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  SDL_UpdateTexture(texture_, nullptr, rgb_.data(), Screen::WIDTH * 4);
  int w = 0, h = 0;
  // Asks for real pixels, which on a high-DPI display can outnumber the window's own units.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect picture = pictureRect(w, h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
  SDL_RenderPresent(renderer_);
  presentedChanges_ = screen_.changes();
  presentedAt_ = SDL_GetTicks();
  exposed_ = false;
}

void SdlWindow::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The close button, and SIGTERM or SIGINT, which SDL turns into the same event.
      case SDL_QUIT:
        // Leaves poll() through the exception, skipping its sleep.
        throw ProgramExit{0, true};
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Only noted here; the next poll() draws it, since presenting comes before the events.
          exposed_ = true;
        }
        break;
      case SDL_KEYDOWN:
        keyDown(e.key);
        break;
      case SDL_TEXTINPUT:
        if (!dropTypedText_) {
          // One queue entry per character, so inkey() returns them singly.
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
  // The key press arrives before the text it produces, so this decides whether that text is
  // dropped. Ctrl or Alt drops it, but not together with AltGr (KMOD_MODE), which types ordinary
  // characters on many layouts.
  dropTypedText_ = (mod & (KMOD_CTRL | KMOD_ALT)) && !(mod & KMOD_MODE);
  std::string text = keyTextForKeyDown(key.keysym.sym, mod);
  if (!text.empty()) keys_.push_back(std::move(text));
}

}  // namespace zeko
