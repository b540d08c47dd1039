// Key latency of the window: from a key sent to the station's window to the window showing the
// screen that answers it, under a virtual display (Xvfb) of its own. X is pressed (the DF-lines
// switch: the panel's "| DF "/"| df " on row 24 changes, and switching on redraws the stations)
// a few hundred times at irregular moments, and row 24 of the window is read back until it
// differs. Twice, side by side: a quiet station (the demo configuration, nothing attached) and
// the demo with its traffic flowing from the built-in TNC. Targets with traffic flowing: median
// at most 5 ms, 99th percentile at most 16 ms. A key that comes while the station talks to its
// TNC (the handshake before a beacon pauses between its commands) waits for that to end: those
// are the slowest. Without Xvfb it says so and skips. PROGRAM measures another build of zeko.
//
//   cmake --build build --target bench_key_latency zeko && build/bench/bench_key_latency
//   build/bench/bench_key_latency [KEYS [PROGRAM]]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "processes.h"

using namespace zeko::bench;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_KEYS = 200;
// The start-up, and the demo's first stations, before the first key.
constexpr double SETTLE_SECONDS = 8;
// The framebuffer's height and the text row read back (row 24, the control panel): pixel lines
// of its glyphs, 14 to a row.
constexpr int FRAME_HEIGHT = 350;
constexpr int PANEL_TOP = 23 * 14 + 3, PANEL_BOTTOM = 23 * 14 + 11;

Window findWindow(Display* display, const char* name) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title && std::strcmp(title, name) == 0)
      found = children[i];
    if (title) XFree(title);
  }
  if (children) XFree(children);
  return found;
}

// Row 24 of the window, as the pixels it shows.
class PanelRow {
 public:
  PanelRow(Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // The picture is the largest 4:3 rectangle that fits, centred.
    int w = attributes.width, h = attributes.width * 3 / 4;
    if (h > attributes.height) {
      h = attributes.height;
      w = h * 4 / 3;
    }
    x_ = (attributes.width - w) / 2;
    width_ = w;
    const int y = (attributes.height - h) / 2;
    top_ = y + PANEL_TOP * h / FRAME_HEIGHT;
    height_ = std::max(1, (PANEL_BOTTOM - PANEL_TOP) * h / FRAME_HEIGHT);
  }
  std::vector<char> read() {
    XImage* image = XGetImage(display_, window_, x_, top_, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    std::vector<char> pixels;
    if (image) {
      pixels.assign(image->data, image->data + image->bytes_per_line * image->height);
      XDestroyImage(image);
    }
    return pixels;
  }

 private:
  Display* display_;
  Window window_;
  int x_ = 0, width_ = 0, top_ = 0, height_ = 0;
};

void sendKey(Display* display, Window window, KeySym key) {
  XKeyEvent event{};
  event.display = display;
  event.window = window;
  event.root = DefaultRootWindow(display);
  event.time = CurrentTime;
  event.same_screen = True;
  event.keycode = XKeysymToKeycode(display, key);
  for (const int type : {KeyPress, KeyRelease}) {
    event.type = type;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&event));
  }
  XFlush(display);
}

struct Figures {
  double median = 0, p95 = 0, p99 = 0;
  int answered = 0;
};

// `keys` presses of X, each timed until row 24 changes (at most a second).
Figures measure(const std::string& displayName, int keys, const fs::path& log) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (!display) return {};
  Window window = 0;
  for (int i = 0; i < 200 && !window; ++i) {
    window = findWindow(display, "ZEKO");
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  Figures figures;
  if (!window) {
    std::printf("the window did not appear (see %s)\n", log.c_str());
    XCloseDisplay(display);
    return figures;
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_SECONDS));
  PanelRow panel(display, window);
  std::mt19937 random(26);
  std::uniform_int_distribution<int> gapMs(150, 400);
  std::vector<double> ms;
  for (int k = 0; k < keys; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
    const std::vector<char> before = panel.read();
    const Clock::time_point sent = Clock::now();
    sendKey(display, window, XK_x);
    while (Clock::now() - sent < std::chrono::seconds(1)) {
      if (panel.read() != before) {
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        break;
      }
    }
  }
  XCloseDisplay(display);
  figures.answered = static_cast<int>(ms.size());
  if (ms.empty()) return figures;
  std::sort(ms.begin(), ms.end());
  figures.median = ms[ms.size() / 2];
  const auto percentile = [&](std::size_t p) {
    return ms[std::min(ms.size() - 1, (ms.size() * p + 99) / 100 - 1)];
  };
  figures.p95 = percentile(95);
  figures.p99 = percentile(99);
  return figures;
}

void report(const char* name, const Figures& f, int keys) {
  std::printf("key to screen, %s: median %.1f ms\n", name, f.median);
  std::printf("key to screen, %s: 95th percentile %.1f ms\n", name, f.p95);
  std::printf("key to screen, %s: 99th percentile %.1f ms\n", name, f.p99);
  if (f.answered < keys)
    std::printf("key to screen, %s: %d of %d keys answered\n", name, f.answered, keys);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_KEYS;
  const std::string program = argc > 2 ? argv[2] : ZEKO_PROGRAM;
  if (!hasXvfb()) {
    std::printf("key latency: skipped (no Xvfb)\n");
    return 0;
  }
  const fs::path work = fs::temp_directory_path() / "zeko-bench-keys";
  fs::remove_all(work);
  fs::create_directories(work / "root");
  fs::create_directories(work / "tmp");
  fs::copy(fs::path(ZEKO_SOURCE_DIR) / "data" / "maps", work / "data", fs::copy_options::recursive);
  fs::copy_file(fs::path(ZEKO_SOURCE_DIR) / "data" / "demo" / "CFIG214.ZEK",
                work / "root" / "CFIG214.ZEK");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"quiet",
       {program, "--data", (work / "data").string(), "--root", (work / "root").string(), "--com1",
        "none"}},
      {"demo traffic", {program, "--demo"}},
  };
  for (const Case& c : cases) {
    std::string display;
    const pid_t xvfb = startXvfb(work / "xvfb.log", display);
    const fs::path log = work / (std::string(c.name) + ".log");
    const pid_t zeko =
        spawn(c.args,
              {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "TMPDIR=" + (work / "tmp").string(),
               "XDG_STATE_HOME=" + (work / "state").string()},
              log);
    const Figures figures = measure(display, keys, log);
    stop(zeko);
    stop(xvfb);
    report(c.name, figures, keys);
  }
  fs::remove_all(work);
  return 0;
}
