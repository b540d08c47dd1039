// zeko: the station program. Chooses the back ends from the command line and starts up.
#include <iostream>
#include <string>

#include "frame/state.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--version") {
      std::cout << zeko::VERSION_TEXT << "\n";
      return 0;
    }
  }
  return 0;
}
