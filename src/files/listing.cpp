// The directory listing of the reload and replay pages.
#include "files/listing.h"

#include "core/text.h"

namespace zeko {

namespace {

constexpr int LISTING_COLUMN_WIDTH = 16;
constexpr int NAMES_PER_LINE = 5;

}  // namespace

void showFileListing(State& s, std::string_view pattern) {
  Screen& screen = s.platform.screen;
  int onLine = 0;
  for (const std::string& name : s.platform.files.list(pattern)) {
    screen.print(padTo(name, LISTING_COLUMN_WIDTH - 1) + " ");
    if (++onLine == NAMES_PER_LINE) {
      screen.printLine();
      onLine = 0;
    }
  }
  if (onLine > 0) screen.printLine();
}

}  // namespace zeko
