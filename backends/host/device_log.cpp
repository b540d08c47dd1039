// The device log: each text printed at most once a minute.
#include "host/device_log.h"

namespace zeko {

namespace {

// More different texts than any station's devices give within a minute.
constexpr std::size_t TEXTS_REMEMBERED = 64;

}  // namespace

void DeviceLog::report(std::string_view what, Clock::time_point now) {
  const auto printed = printedAt_.find(what);
  if (printed != printedAt_.end() && now - printed->second < REPEAT_AFTER) return;
  // Texts not repeated for a minute are free to print again: they need no remembering.
  if (printedAt_.size() >= TEXTS_REMEMBERED) {
    std::erase_if(printedAt_, [&](const auto& text) { return now - text.second >= REPEAT_AFTER; });
    if (printedAt_.size() >= TEXTS_REMEMBERED) printedAt_.clear();
  }
  printedAt_.insert_or_assign(std::string(what), now);
  print_(std::string("zeko: ") + std::string(what) + "\n");
}

}  // namespace zeko
