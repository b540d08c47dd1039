// The object-type question and the typed text of the object editor.
#include "stations/objects.h"

#include "console/utilities.h"
#include "core/text.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// The symbols of the keys "@" to "Z", in key order.
constexpr std::string_view OBJECT_SYMBOLS = "@'[o#!:&)},+.]x/;-=~\\(>_%Yz";
constexpr const char* SYMBOL_WORDS_ROW24 =
    " Air Bbs Circle Digi Emergcy Fire  Gatewy Hump tcpIp J Kross Location Mbox Node";
constexpr const char* SYMBOL_WORDS_ROW25 =
    " Obj Prtble Qth Rail Ship Triangle U Vehicle Wx dXclstr Y Z *snow @storm `storm";

// Columns 18-24 of a new object: uplinked, no time of its own yet.
constexpr const char* NEW_OBJECT_MARK = "+******";
// Column 44 on: the object symbol and the word in the comment.
constexpr const char* NEW_OBJECT_TEXT = "/object";
constexpr int NAME_WIDTH = 9;

void showTablesFull(State& s) {
  printAt(s, 23, 1,
          "***  ARRAYS ARE FULL.  DELETE SOME STATIONS FROM EITHER THE  P  or L  LISTS ***");
  const Geometry& g = s.geometry;
  s.platform.screen.box(0, g.ROW23_TOP - 1, 639, g.ROW24_TOP, 12);
}

}  // namespace

std::string placedPositionText(const State& s) {
  return padTo(s.map.cursorPositionText, POSITION_TEXT_WIDTH);
}

bool startNewObject(State& s) {
  Tables& t = s.tables;
  if (t.positCount >= POSIT_CAPACITY || t.latestCount >= LATEST_CAPACITY) {
    showTablesFull(s);
    t.positIndex = 0;
    return false;
  }
  openPrompt(s);
  s.platform.screen.print("Enter callsign or object name to add? ");
  // The name fills columns 1-9; column 10 stays the blank that ends the key.
  const std::string name = trim(typedText(inputLine(s), Screen::COLS));
  if (name.empty()) {
    closePrompt(s);
    t.positIndex = 0;
    return false;
  }
  // The lists know a station by its name alone: a second entry of a name already heard, or of
  // the own call, would be found in place of the first and make a backup that cannot load.
  const std::string key = padTo(left(name, NAME_WIDTH), NAME_WIDTH);
  if (findLatest(t, key) >= 0 || findPosit(t, key) >= 0) {
    closePrompt(s);
    printAt(s, 24, 1,
            padTo(rtrim(key) + " is already in the lists: an object needs a name of its own",
                  Screen::COLS));
    t.positIndex = 0;
    return false;
  }
  t.positIndex = t.positCount + 1;
  t.latestIndex = t.latestCount + 1;
  t.PositList[t.positIndex] = padTo(left(name, NAME_WIDTH), 10) + s.frame.dayTimeStamp + " " +
                              NEW_OBJECT_MARK + placedPositionText(s) + NEW_OBJECT_TEXT;
  return true;
}

char objectSymbol(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c == '*' || c == '`') return c;
  if (c < '@' || c > 'Z') return 0;
  return OBJECT_SYMBOLS[static_cast<std::size_t>(c - '@')];
}

std::string askObjectType(State& s) {
  printAt(s, 24, 1, SYMBOL_WORDS_ROW24);
  printAt(s, 25, 1, SYMBOL_WORDS_ROW25);
  const Geometry& g = s.geometry;
  s.platform.screen.box(0, g.ROW24_TOP, 639, g.ROW25_BOTTOM, 11);
  openPrompt(s);
  s.platform.screen.print("Enter letter indicating object type? _");
  const char symbol = objectSymbol(waitKey(s));
  return symbol == 0 ? std::string() : std::string(1, symbol);
}

std::string typedText(std::string_view typed, int width) {
  std::string text;
  for (const char c : typed) {
    if (static_cast<int>(text.size()) >= width) break;
    if (c >= ' ' && c <= '~') text += c;
  }
  return text;
}

}  // namespace zeko
