// The boxed prompt, the status line, the key wait and the pause shared by every command.
#include "console/utilities.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"

namespace zeko {

namespace {

constexpr double KEY_WAIT_SECONDS = 15;
constexpr char ESC = 27;

void promptBox(State& s, int colour) {
  const Geometry& g = s.geometry;
  s.platform.screen.box(0, g.ROW23_TOP - 1, 639, g.ROW24_TOP, colour);
}

// While a line is typed, an underline in the text colour marks the cell where the next
// character goes, so the operator sees that the prompt waits for an answer. It is drawn in the
// framebuffer only, and what it covered comes back when it moves: the text grid and the
// picture keep what was printed and drawn.
class AnswerCursor {
 public:
  explicit AnswerCursor(Screen& screen) : screen_(screen) { show(); }
  ~AnswerCursor() { hide(); }
  AnswerCursor(const AnswerCursor&) = delete;
  AnswerCursor& operator=(const AnswerCursor&) = delete;

  void show() {
    x_ = (screen_.cursorCol() - 1) * 8;
    y_ = screen_.cursorRow() * screen_.rowHeight() - HEIGHT;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
      under_[i] = screen_.point(x_ + i % WIDTH, y_ + i / WIDTH);
      screen_.pset(x_ + i % WIDTH, y_ + i / WIDTH, screen_.foreground());
    }
    shown_ = true;
  }
  void hide() {
    if (!shown_) return;
    for (int i = 0; i < WIDTH * HEIGHT; ++i)
      screen_.pset(x_ + i % WIDTH, y_ + i / WIDTH, under_[i]);
    shown_ = false;
  }

 private:
  static constexpr int WIDTH = 8, HEIGHT = 2;  // the bottom two pixel lines of the cell
  Screen& screen_;
  bool shown_ = false;
  int x_ = 0, y_ = 0;
  int under_[WIDTH * HEIGHT] = {};
};

}  // namespace

void pollPlatform(State& s) {
  s.platform.pump.poll();
}

void pollPlatformUntil(State& s, double due) {
  s.platform.pump.pollIdle(std::clamp(due - s.timer(), 0.0, 1.0));
}

void printAt(State& s, int row, int column, std::string_view text) {
  s.platform.screen.locate(row, column);
  // A text ends at column 80: one that ran on would wrap onto the rows below, and a long one
  // from outside (a heard line, a sensor's) would scroll the map away.
  s.platform.screen.print(text.substr(0, static_cast<std::size_t>(std::max(0, 81 - column))));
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

std::string waitKey(State& s) {
  const double start = s.timer();
  for (;;) {
    std::string key = s.platform.keyboard.inkey();
    if (!key.empty()) return key == "\r" || key[0] == ESC ? std::string() : upper(key);
    // Past midnight the reading lies below the start: then only a key ends the wait.
    const double now = s.timer();
    if (now >= start && now - start > KEY_WAIT_SECONDS) return {};
    pollPlatformUntil(s, start + KEY_WAIT_SECONDS + 0.01);
  }
}

std::string inputLine(State& s, int rows, int maxLength) {
  Screen& screen = s.platform.screen;
  // Characters are placed by their place in the line, counted from where it started, so a
  // line given more than one row runs on at the start of the next.
  const int start = (screen.cursorRow() - 1) * Screen::COLS + screen.cursorCol() - 1;
  const int lastRow = std::min(screen.cursorRow() + rows - 1, Screen::ROWS);
  // The line ends before the last column of its last row, so the cursor stays on that row;
  // a line as long as its answer may use that column too, the cursor gone once it is full.
  const int rowsRoom = lastRow * Screen::COLS - start;
  const int room = maxLength < 0 ? rowsRoom - 1 : std::min(maxLength, rowsRoom);
  const auto full = [&](std::size_t length) { return static_cast<int>(length) >= room; };
  const auto cursorAt = [&](std::size_t length) {
    const int place = start + static_cast<int>(length);
    screen.locate(place / Screen::COLS + 1, place % Screen::COLS + 1);
  };
  std::string line;
  AnswerCursor cursor(screen);
  for (;;) {
    const std::string key = s.platform.keyboard.inkey();
    if (key.empty()) {
      pollPlatform(s);
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == '\r') return line;
    if (c == ESC) return {};
    if (c == '\b') {
      if (line.empty()) continue;
      line.pop_back();
      cursor.hide();
      cursorAt(line.size());
      screen.print(" ");
      cursorAt(line.size());
      cursor.show();
      continue;
    }
    // Only printable ASCII: a typed line may be sent to the TNC, which knows no other.
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) continue;
    if (full(line.size())) continue;
    cursorAt(line.size());
    line += c;
    cursor.hide();
    screen.print(key);
    if (full(line.size())) continue;
    cursorAt(line.size());
    cursor.show();
  }
}

void clearStatusLine(State& s) {
  static const std::string BLANK_ROW = spaces(80);
  printAt(s, 25, 1, BLANK_ROW);
}

void printStatus(State& s, int column, std::string_view text) {
  if (column != 1) clearStatusLine(s);
  printAt(s, 25, column, text.substr(0, static_cast<std::size_t>(std::max(0, 80 - column))));
}

void delaySeconds(State& s, double seconds) {
  double start = s.timer();
  for (;;) {
    const double now = s.timer();
    if (now < start) start = now;
    if (now - start >= seconds) return;
    pollPlatformUntil(s, start + seconds);
  }
}

}  // namespace zeko
