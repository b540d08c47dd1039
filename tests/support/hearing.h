// A station that hears monitor lines on channel 1, read the way the main loop reads them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "road/heard_lines.h"
#include "support/test_station.h"

namespace zeko {

class HearingTest : public ::testing::Test {
 protected:
  // The line arrives with the TNC's line end.
  void hear(const std::string& line) {
    station.tnc().feed(line + "\r\n");
    readPackets(s);
  }
  std::string latestText(int i) const { return s.tables.LatestList[i].trimmedText(); }

  TestStation station;
  State& s = station.s;
};

}  // namespace zeko
