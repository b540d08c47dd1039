// The checks an NMEA sentence passes before it is decoded.
#include "sensors/sentence_check.h"

#include <algorithm>

#include "core/text.h"

namespace zeko {

namespace {

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A checksum is the exclusive or of the characters between the "$" and the "*".
bool checksumRight(std::string_view body) {
  std::size_t end = body.size();
  while (end > 0 && body[end - 1] == ' ') --end;
  if (end < 4 || body[end - 3] != '*') return true;
  const int high = hexDigitValue(body[end - 2]);
  const int low = hexDigitValue(body[end - 1]);
  if (high < 0 || low < 0) return true;
  unsigned char sum = 0;
  for (std::size_t i = 1; i < end - 3; ++i) sum ^= static_cast<unsigned char>(body[i]);
  return sum == high * 16 + low;
}

// The second field of the sentence, between its second and third comma.
std::string_view secondField(std::string_view body) {
  const auto first = body.find(',');
  if (first == std::string_view::npos) return {};
  const auto second = body.find(',', first + 1);
  if (second == std::string_view::npos) return {};
  const auto third = body.find(',', second + 1);
  return body.substr(second + 1,
                     third == std::string_view::npos ? std::string_view::npos : third - second - 1);
}

}  // namespace

bool sentenceUsable(std::string_view sentence, int sentenceBase) {
  const std::string_view body = midView(sentence, sentenceBase + 1);
  if (std::any_of(body.begin(), body.end(),
                  [](char c) { return isControlByte(c) || c == CONTROL_MARK; }))
    return false;
  if (!checksumRight(body)) return false;
  return !(midView(body, 4, 3) == "RMC" && secondField(body) == "V");
}

}  // namespace zeko
