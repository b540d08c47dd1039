// Working values of the TNC line intake and the report decoders: the line being processed, its
// header fields and status tag, and the record the decoders build from it.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace zeko {

// A short text held in place (a header field of the line heard, its status tag): setting it for
// every line heard copies a few bytes and builds nothing. It reads as a std::string_view.
template <std::size_t N>
class InlineText {
 public:
  static constexpr std::size_t CAPACITY = N;

  InlineText() = default;
  InlineText(std::string_view text) { assign(text); }
  InlineText& operator=(std::string_view text) { return assign(text); }
  // Every text the intake sets fits; a longer one would keep its first CAPACITY characters.
  InlineText& assign(std::string_view text) {
    size_ = std::min(text.size(), CAPACITY);
    std::memcpy(text_, text.data(), size_);
    return *this;
  }
  InlineText& append(std::string_view text) {
    const std::size_t n = std::min(text.size(), CAPACITY - size_);
    std::memcpy(text_ + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  // Blank-padded or cut to `width` (at most CAPACITY).
  InlineText& padTo(std::size_t width) {
    width = std::min(width, CAPACITY);
    if (size_ < width) std::memset(text_ + size_, ' ', width - size_);
    size_ = width;
    return *this;
  }

  std::string_view view() const { return {text_, size_}; }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }

 private:
  char text_[N] = {};
  std::size_t size_ = 0;
};

// A callsign, its key, a destination prefix, a type character.
using HeaderField = InlineText<15>;
// Row 25's tag: four characters, or a DUPE notice with its copy count and 70 characters of the
// line.
using StatusTag = InlineText<96>;

struct IntakeState {
  std::string tncBuffer;  // bytes from the TNC not yet split into lines (kept between passes)
  std::string tncLine;    // the current work line
  int viewOn = 0;         // VIEW mode: every TNC line is shown on row 24

  // The header of the line being processed.
  HeaderField srcCall;          // the source callsign as received
  HeaderField srcCall9;         // srcCall blank-padded (or cut) to 9
  HeaderField srcKey;           // srcCall9 and a blank: the key of LatestList and PositList records
  HeaderField destPrefix;       // the first two characters of the destination
  int headerEnd = 0;            // position of the ":" that ends the header; 0 when there is none
  HeaderField infoType;         // the first character of the information field
  std::string infoText;         // the information field
  StatusTag statusTag{"Hrd:"};  // shown with the line in columns 1-4 of row 25

  // The report decoders' work.
  std::string newPositRecord;  // the record being built; empty when no position was stored
  std::string enteredPrefix;   // marker, report time and "/" of a time-stamped report
  int commentOffset = 0;       // from headerEnd to the first comment character
  std::string reportComment;
  std::string rewrittenLine;  // an object report's line under its own name, before it is taken
  int reportCommentLength = 0;
  int beaconRepeat = 0;  // -1 when the status text heard equals the stored one

  int lineLength() const { return static_cast<int>(tncLine.size()); }
};

}  // namespace zeko
