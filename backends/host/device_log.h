// The device and file failures the error trap reports, for stderr: each text once, and again
// only when it is still being reported a minute after it was last printed, however many other
// texts come between (a TCP TNC that cannot be reached alternates two), so a device that stays
// away does not fill the terminal.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zeko {

class DeviceLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::minutes REPEAT_AFTER{1};

  // `print` takes each line to be printed, "zeko: " and the text.
  explicit DeviceLog(std::function<void(std::string_view)> print) : print_(std::move(print)) {}

  // Prints the text unless it was printed less than REPEAT_AFTER before `now`.
  void report(std::string_view what, Clock::time_point now = Clock::now());

 private:
  std::function<void(std::string_view)> print_;
  std::map<std::string, Clock::time_point, std::less<>> printedAt_;
};

}  // namespace zeko
