// The station symbols, stroke by stroke: offsets in pixels from the station's point, y growing
// downwards; circle radii in horizontal pixels, arcs counter-clockwise in radians.
#include "map/symbols.h"

#include "console/utilities.h"
#include "map/view.h"

namespace zeko {

namespace {

// The strokes of one symbol around one point.
class Pen {
 public:
  Pen(State& s, double x, double y, int colour) : s_(s), x_(x), y_(y), c_(colour) {}

  void line(double x1, double y1, double x2, double y2) const {
    drawLine(s_, {x_ + x1, y_ + y1}, {x_ + x2, y_ + y2}, c_);
  }
  void box(double x1, double y1, double x2, double y2) const {
    s_.platform.screen.box(px(x1), py(y1), px(x2), py(y2), c_);
  }
  void bar(double x1, double y1, double x2, double y2, int colour) const {
    s_.platform.screen.fillBox(px(x1), py(y1), px(x2), py(y2), colour);
  }
  void bar(double x1, double y1, double x2, double y2) const { bar(x1, y1, x2, y2, c_); }
  void circle(double cx, double cy, double r, int colour) const {
    s_.platform.screen.circle(x_ + cx, y_ + cy, r, colour);
  }
  void circle(double cx, double cy, double r) const { circle(cx, cy, r, c_); }
  void arc(double cx, double cy, double r, double a, double b, int colour) const {
    s_.platform.screen.arc(x_ + cx, y_ + cy, r, colour, a, b);
  }
  void arc(double cx, double cy, double r, double a, double b) const { arc(cx, cy, r, a, b, c_); }
  // Flood fill from a point up to the outline of the same colour.
  void fill(double fx, double fy, int colour) const {
    s_.platform.screen.paint(px(fx), py(fy), colour, colour);
  }
  void fill() const { fill(0, 0, c_); }

  // The diamond of the gateway, the TCP/IP and the node symbols.
  void diamond() const {
    line(0, -6, 8, 0);
    line(0, -6, -8, 0);
    line(0, 6, 8, 0);
    line(0, 6, -8, 0);
  }
  // The cross of the location and the mailbox symbols.
  void cross() const {
    line(-5, -5, 5, 5);
    line(-5, 5, 5, -5);
  }
  // The train of the rail and the vehicle symbols.
  void train() const {
    bar(-8, -1, 8, 2);
    circle(-4, 4, 3);
    circle(4, 4, 3);
  }

 private:
  int px(double dx) const { return nearest(x_ + dx); }
  int py(double dy) const { return nearest(y_ + dy); }
  State& s_;
  double x_, y_;
  int c_;
};

void drawFire(const Pen& pen) {
  pen.bar(-16, -3, 16, 0, 12);
  pen.bar(-2, -22, 4, 0, 6);
  pen.circle(-9, -8, 6, 6);
  pen.fill(-9, -8, 6);
  pen.circle(9, -6, 5, 6);
  pen.fill(9, -6, 6);
  pen.circle(0, -6, 6, 4);
  pen.fill(0, -6, 4);
  pen.arc(-20, -20, 30, 5.5, 1, 14);
  pen.arc(20, -20, 26, 2.2, 4, 14);
  pen.arc(-22, -14, 20, 5.5, 1, 14);
  pen.arc(7, -16, 22, 2.2, 4, 14);
  pen.arc(21, -14, 15, 2.2, 4, 14);
  pen.arc(-3, -14, 17, 5.5, 1, 14);
}

void drawStorm(const Pen& pen) {
  pen.arc(3, -3, 14, 0, 3.1);
  pen.arc(26, 0, 16, 0, 2.5);
  pen.arc(-21, 0, 13, 0, 3.3);
  pen.arc(8, -16, 18, 0, 2.7);
  pen.arc(-12, -12, 10, 0.4, 3.4);
  pen.line(-35, 2, 17, 2);
  pen.line(-12, 0, 41, 0);
  for (int k = 0; k < 6; ++k) {
    const double x = -30 + 14 * k;
    pen.line(x, 8, x - 5, 15);
  }
}

// False for the symbols that get no centre dot.
bool drawStrokes(const Pen& pen, char symbol) {
  switch (symbol) {
    case '@':  // hurricane
      pen.arc(-7, 0, 18, 0, 2.1);
      pen.arc(5, -4, 18, 4.2, 6.2);
      pen.arc(5, 4, 18, 2.1, 4.2);
      pen.circle(0, 0, 4);
      pen.fill();
      break;
    case '\'':  // aircraft
      pen.line(0, -2, -8, 2);
      pen.line(0, -2, 8, 2);
      pen.line(-8, 2, 8, 2);
      pen.fill();
      pen.line(0, -8, -2, 8);
      pen.line(0, -8, 2, 8);
      pen.line(-2, 8, 2, 8);
      break;
    case '[':  // bulletin board
      pen.box(-6, -6, 6, 6);
      pen.fill();
      break;
    case 'o':
      pen.circle(0, 0, 8);
      break;
    case '#':  // digipeater star
      pen.line(0, -6, 6, 6);
      pen.line(0, -6, -6, 6);
      pen.line(-6, 6, 8, -1);
      pen.line(6, 6, -8, -1);
      pen.line(-8, -1, 8, -1);
      pen.fill();
      break;
    case '!':  // emergency
      pen.bar(-7, -5, -5, 5);
      pen.bar(-2, -5, 2, 5);
      pen.bar(5, -5, 7, 5);
      break;
    case ':':
      drawFire(pen);
      break;
    case '&':  // gateway
      pen.diamond();
      break;
    case ')':  // hump
      pen.arc(0, 0, 8, 0, 3.2);
      break;
    case '}':  // TCP/IP
      pen.diamond();
      pen.line(-7, 0, 7, 0);
      pen.line(0, -6, 0, 6);
      break;
    case ',':
      pen.bar(-7, 1, 7, 5);
      pen.bar(1, -5, 7, 5);
      break;
    case '+':  // cross
      pen.bar(-3, -5, 3, 5);
      pen.bar(-7, -2, 7, 2);
      break;
    case '.':  // location
      pen.cross();
      break;
    case ']':  // mailbox
      pen.box(-6, -6, 6, 6);
      pen.cross();
      break;
    case 'x':  // node
      pen.diamond();
      pen.fill();
      break;
    case '/':  // object
      pen.circle(0, 0, 4);
      pen.fill();
      break;
    case ';':  // portable
      pen.line(0, -10, -5, 0);
      pen.line(0, -10, 5, 0);
      pen.line(0, -9, -4, 0);
      pen.line(0, -9, 4, 0);
      break;
    case '-':  // home station
      pen.line(0, -8, -7, -1);
      pen.line(0, -8, 7, -1);
      pen.box(-5, -2, 5, 4);
      break;
    case '=':  // rail
      pen.train();
      break;
    case '~':  // ship
      pen.bar(-8, 3, 8, 5);
      pen.line(4, -7, 4, 3);
      pen.line(4, -7, -6, 3);
      break;
    case '\\':  // direction-finding report
      pen.line(0, -5, -7, 5);
      pen.line(0, -5, 7, 5);
      pen.line(-7, 5, 7, 5);
      pen.fill();
      break;
    case '(':
      pen.arc(0, 0, 8, 3.2, 0);
      break;
    case '>':  // vehicle
      pen.train();
      pen.circle(0, -2, 4);
      break;
    case '_':  // weather station
      pen.circle(0, 0, 8);
      pen.fill();
      break;
    case '%':  // DX cluster
      pen.circle(0, -3, 4);
      pen.circle(-4, 3, 4);
      pen.circle(4, 3, 4);
      break;
    case 'Y':
      pen.line(-7, -5, 7, -5);
      pen.line(-7, -5, 0, 1);
      pen.line(7, -5, 0, 1);
      pen.box(-2, -5, 2, 5);
      pen.fill();
      break;
    case 'z':
      pen.bar(-7, -5, 7, -4);
      pen.bar(-7, -1, 7, 1);
      pen.bar(-7, 4, 7, 5);
      break;
    case '*':  // snow
      pen.cross();
      pen.line(-7, 0, 7, 0);
      pen.line(0, -6, 0, 6);
      break;
    case '`':
      drawStorm(pen);
      break;
    case '?':  // grid-square reports
    case 'G':
      return false;
    default:
      break;
  }
  return true;
}

}  // namespace

void drawSymbol(State& s, char symbol, double x, double y, int colour) {
  const Pen pen(s, x, y, colour);
  if (!drawStrokes(pen, symbol)) return;
  // The dot turns red on the tinted background.
  pen.circle(0, 0, 1, s.settings.foregroundColour == 15 ? 15 : 4);
}

}  // namespace zeko
