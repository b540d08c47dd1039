// The boxed prompt, the status line, the key wait and the pause shared by every command.
#include "core/utilities.h"

#include <cmath>

#include "core/text.h"

namespace zeko {

namespace {

constexpr double KEY_WAIT_SECONDS = 15;

// The frame spans the full width, from one pixel above row 23 to the top of row 24; drawing it
// again in the background colour erases it.
void promptBox(State& s, int colour) {
  const Geometry& g = s.geometry;
  s.platform.screen.box(0, g.ROW23_TOP - 1, 639, g.ROW24_TOP, colour);
}

}  // namespace

int nearest(double v) {
  // Written as a negation so that NaN fails the test too and comes back as -PIXEL_LIMIT;
  // converting it to int would be undefined.
  if (!(v > -PIXEL_LIMIT)) return static_cast<int>(-PIXEL_LIMIT);
  if (!(v < PIXEL_LIMIT)) return static_cast<int>(PIXEL_LIMIT);
  // Halves go up: 2.5 gives 3, -2.5 gives -2.
  return static_cast<int>(std::floor(v + 0.5));
}

void pollPlatform(State& s) {
  s.platform.pump.poll();
}

void printAt(State& s, int row, int column, std::string_view text) {
  s.platform.screen.locate(row, column);
  s.platform.screen.print(text);
}

void resumeScreen(State& s) {
  s.platform.screen.cls();
  printAt(s, 1, 1, "ZEKO HAS RESUMED PROCESSING...");
  printAt(s, 23, 1, "Enter next ZEKO command...");
}

void openPrompt(State& s) {
  printAt(s, 23, 1, spaces(79));
  promptBox(s, 11);
  s.platform.screen.locate(23, 2);
}

void closePrompt(State& s) {
  printAt(s, 23, 1, spaces(80));
  promptBox(s, s.settings.backgroundColour);
}

std::string waitAnyKey(State& s) {
  for (;;) {
    std::string key = s.platform.keyboard.inkey();
    if (!key.empty()) return key;
    pollPlatform(s);
  }
}

// Enter and a timeout both return an empty string, so the caller cannot tell them apart; other
// keys come back in upper case.
std::string waitKey(State& s) {
  const double start = s.timer();
  for (;;) {
    std::string key = s.platform.keyboard.inkey();
    if (!key.empty()) return key == "\r" ? std::string() : upper(key);
    // Past midnight the reading lies below the start: then only a key ends the wait.
    const double now = s.timer();
    if (now >= start && now - start > KEY_WAIT_SECONDS) return {};
    pollPlatform(s);
  }
}

std::string inputLine(State& s) {
  Screen& screen = s.platform.screen;
  std::string line;
  for (;;) {
    const std::string key = s.platform.keyboard.inkey();
    if (key.empty()) {
      pollPlatform(s);
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == '\r') return line;
    if (c == '\b') {
      // With nothing typed, a backspace must not eat into the prompt text left of the cursor.
      if (line.empty()) continue;
      line.pop_back();
      const int column = screen.cursorCol();
      if (column > 1) {
        screen.locate(screen.cursorRow(), column - 1);
        screen.print(" ");
        screen.locate(screen.cursorRow(), column - 1);
      }
      continue;
    }
    // Without the cast, codes from 128 up would be negative where char is signed, and be dropped
    // as control characters.
    if (static_cast<unsigned char>(c) < 32) continue;
    // The line stays within the row it started on.
    if (screen.cursorCol() >= Screen::COLS) continue;
    line += c;
    screen.print(key);
  }
}

void clearStatusLine(State& s) {
  printAt(s, 25, 1, spaces(80));
}

void showStatus(State& s, int column, std::string_view text) {
  if (isOn(s.intake.viewOn) || isOn(s.map.bordersOn) || isOn(s.tables.hooked)) return;
  // A text at column 1 leaves whatever stands to its right.
  if (column != 1) clearStatusLine(s);
  // The cut keeps column 80 free: from column 5, 75 characters end at column 79.
  printAt(s, 25, column, left(text, 80 - column));
}

void delaySeconds(State& s, double seconds) {
  double start = s.timer();
  for (;;) {
    const double now = s.timer();
    // When the timer falls back at midnight, the count restarts: a 2-second pause begun one second
    // before lasts about 3.
    if (now < start) start = now;
    if (now - start >= seconds) return;
    pollPlatform(s);
  }
}

}  // namespace zeko
