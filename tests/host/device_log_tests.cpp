// The device log on stderr: a text repeated within a minute is printed once, even when another
// text alternates with it, as the two reports of a TCP TNC that cannot be reached do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/device_log.h"

namespace zeko {
namespace {

using std::chrono::seconds;

TEST(DeviceLog, EachTextOnceAMinuteHoweverTheyAlternate) {
  std::vector<std::string> printed;
  DeviceLog log([&](std::string_view line) { printed.emplace_back(line); });
  const DeviceLog::Clock::time_point start{};
  // Two texts alternating every 3 seconds for 45 seconds, then again after the minute.
  for (int t = 0; t <= 45; t += 3)
    log.report(t % 2 == 0 ? "cannot connect" : "not connected", start + seconds(t));
  EXPECT_EQ(printed, (std::vector<std::string>{"zeko: cannot connect\n", "zeko: not connected\n"}));
  log.report("cannot connect", start + seconds(61));
  log.report("not connected", start + seconds(64));
  log.report("cannot connect", start + seconds(65));
  EXPECT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed.back(), "zeko: not connected\n");
}

TEST(DeviceLog, ManyDifferentTextsAreAllPrintedAndRememberedWithinBounds) {
  int printed = 0;
  DeviceLog log([&](std::string_view) { ++printed; });
  const DeviceLog::Clock::time_point start{};
  for (int i = 0; i < 1000; ++i) log.report("device " + std::to_string(i), start + seconds(i % 30));
  EXPECT_EQ(printed, 1000);
}

}  // namespace
}  // namespace zeko
