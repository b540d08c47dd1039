// The fixed-width records of the station tables: the 80-column position record of a station or
// object and the 128-column beacon record. The columns are what the lists show and the files
// save, so every column number lives here, behind a named accessor.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text.h"

namespace zeko {

// Text of exactly WIDTH characters: blank-padded and cut to width on store. The characters are
// held in the record itself, so the tables keep no text on the heap and a record copies as one
// block.
template <int WIDTH>
class FixedText {
 public:
  static constexpr int RECORD_WIDTH = WIDTH;

  FixedText() { clear(); }
  FixedText(std::string_view text) { assign({text}); }
  FixedText(const std::string& text) { assign({text}); }
  FixedText(const char* text) { assign({text}); }
  // The parts one after the other, as assign writes them, straight into the new record.
  FixedText(std::initializer_list<std::string_view> parts) { fillFresh(text_.data(), parts); }
  // The same with the parts spelled out where the record is built, so each is copied with the
  // length known there (a decoder builds one record for every report heard).
  struct FromParts {};
  template <typename... Texts>
  explicit FixedText(FromParts, const Texts&... parts) {
    std::memset(text_.data(), ' ', WIDTH);
    std::size_t used = 0;
    (put(text_.data(), used, std::string_view(parts)), ...);
  }

  std::string text() const { return std::string(view()); }
  // The same characters without copying them.
  std::string_view view() const { return std::string_view(text_.data(), WIDTH); }
  // The text without its trailing blanks, as the lists print it.
  std::string trimmedText() const { return rtrim(view()); }
  bool isBlank() const { return view().find_first_not_of(' ') == std::string_view::npos; }
  void clear() { text_.fill(' '); }
  // The parts one after the other, cut and padded to the width, built in place (a part may be
  // a view of this record's own text).
  void assign(std::initializer_list<std::string_view> parts) {
    char built[WIDTH];
    fill(built, 0, parts);
    std::memcpy(text_.data(), built, WIDTH);
  }
  // The same for parts none of which is a view of this record: written straight into it.
  void assignFresh(std::initializer_list<std::string_view> parts) {
    fillFresh(text_.data(), parts);
  }
  // The first `kept` characters left as they stand and the parts written after them (none of
  // them a view of this record).
  void keepAndAssign(std::size_t kept, std::initializer_list<std::string_view> parts) {
    fill(text_.data(), std::min(kept, static_cast<std::size_t>(WIDTH)), parts);
  }

  // Columns 1-9: the station or object name, blank-padded.
  std::string callsign() const { return mid(view(), 1, 9); }
  // Whether columns 1-9 read `call9` (a callsign padded to 9), without copying the record.
  bool hasCallsign(std::string_view call9) const {
    // The first eight characters compared at once: the table searches run on every line heard.
    if (call9.size() != 9) return false;
    std::uint64_t have, want;
    std::memcpy(&have, text_.data(), sizeof have);
    std::memcpy(&want, call9.data(), sizeof want);
    return have == want && text_[8] == call9[8];
  }
  // Columns 1-10: the callsign and the blank after it, the key the tables are searched with.
  std::string key() const { return mid(view(), 1, 10); }
  // Columns 11-16, RECVED: DDHHMM of the local clock when the record was stored (a view of
  // the record: the lists sort by it).
  std::string_view receivedText() const { return midView(view(), 11, 6); }
  void setReceivedText(std::string_view ddhhmm) { setColumns(11, ddhhmm); }
  // From the column given to the end of the record.
  std::string textFrom(int column) const { return mid(view(), column); }
  std::string_view viewFrom(int column) const { return midView(view(), column); }

  bool operator==(const FixedText&) const = default;

 protected:
  char at(int column) const { return text_[static_cast<std::size_t>(column - 1)]; }
  // Characters from `column` on replaced by `with`, as far as the record reaches.
  void setColumns(int column, std::string_view with) {
    if (column < 1 || column > WIDTH) return;
    const std::size_t from = static_cast<std::size_t>(column - 1);
    std::memmove(text_.data() + from, with.data(), std::min(with.size(), text_.size() - from));
  }
  // The characters themselves, for the writes of fixed columns made on every line heard.
  char* chars() { return text_.data(); }

 private:
  // `into` from `used` on: the parts, cut at the width, then blanks. Inline, so that the parts
  // of a call are copied one after the other with the lengths the call knows.
  [[gnu::always_inline]] static void fill(char* into, std::size_t used,
                                          std::initializer_list<std::string_view> parts) {
    constexpr std::size_t SIZE = WIDTH;
#pragma GCC unroll 8
    for (std::string_view part : parts) {
      const std::size_t n = std::min(part.size(), SIZE - used);
      copyShortText(into + used, part.data(), n);
      used += n;
    }
    fillBlanks(into + used, SIZE - used);
  }
  // One part at `used`, cut at the width.
  static void put(char* into, std::size_t& used, std::string_view part) {
    const std::size_t n = std::min(part.size(), static_cast<std::size_t>(WIDTH) - used);
    copyShortText(into + used, part.data(), n);
    used += n;
  }
  // The same for a whole record none of whose parts is a view of it: the blanks go first, all
  // of them in one fixed-width fill.
  [[gnu::always_inline]] static void fillFresh(char* into,
                                               std::initializer_list<std::string_view> parts) {
    constexpr std::size_t SIZE = WIDTH;
    std::memset(into, ' ', SIZE);
    std::size_t used = 0;
#pragma GCC unroll 8
    for (std::string_view part : parts) {
      const std::size_t n = std::min(part.size(), SIZE - used);
      copyShortText(into + used, part.data(), n);
      used += n;
    }
  }

  std::array<char, WIDTH> text_;
};

// The latest position report of one station or object (PositList, TrackMemory, the backup and
// track-history files).
class StationRecord : public FixedText<80> {
 public:
  using FixedText::FixedText;

  // Where the comment starts: after course and speed, or straight after the symbol when the
  // report carries none.
  static constexpr int COMMENT_COLUMN = 53;
  static constexpr int SHORT_COMMENT_COLUMN = 45;

  // Column 18: "@" local time stamp, "z" zulu, "!" fixed site, "*" object reported by another
  // station, "+" entered here and marked for uplink.
  char marker() const { return at(18); }
  void setMarker(char marker) { setColumns(18, std::string(1, marker)); }
  // Columns 18-24: the marker and ENTERED.
  std::string_view enteredField() const { return midView(view(), 18, 7); }
  void setEnteredField(std::string_view markerAndTime) {
    setColumns(18, markerAndTime.substr(0, 7));
  }
  // Columns 19-24, ENTERED: DDHHMM carried in the report, "******" when it carries none.
  std::string_view enteredText() const { return midView(view(), 19, 6); }
  // Columns 18-80: the report as the station sends it.
  std::string reportText() const { return textFrom(18); }

  // Columns 26-33: DDMM.mm and N or S. The parts that are read as numbers are views of the
  // record, as every report heard is read.
  std::string latitudeText() const { return mid(view(), 26, 8); }
  std::string_view latitudeDegreesText() const { return midView(view(), 26, 2); }
  std::string_view latitudeMinutesText() const { return midView(view(), 28, 5); }
  // Columns 26-32, the latitude read as one number DDMM.mm (the movement filter compares it).
  std::string_view latitudeNumberText() const { return midView(view(), 26, 7); }
  char latitudeHemisphere() const { return at(33); }

  // Columns 35-43: DDDMM.mm and W or E.
  std::string longitudeText() const { return mid(view(), 35, 9); }
  std::string_view longitudeDegreesText() const { return midView(view(), 35, 3); }
  std::string_view longitudeMinutesText() const { return midView(view(), 38, 5); }
  // Columns 35-42, the longitude read as one number DDDMM.mm.
  std::string_view longitudeNumberText() const { return midView(view(), 35, 8); }
  char longitudeHemisphere() const { return at(43); }

  // Column 44.
  char symbol() const { return at(44); }
  // Columns 45-47, 48 and 49-51.
  std::string courseText() const { return mid(view(), 45, 3); }
  std::string speedText() const { return mid(view(), 49, 3); }
  // Columns 45-48: "WIDE" (any case) on a wide-area digipeater's record.
  std::string_view wideText() const { return midView(view(), 45, 4); }
  void setWideText(std::string_view text) { setColumns(45, text); }
  // A sensor's report over the columns from the symbol on (weather, a bearing), and a text
  // over those from the course on; the columns after it keep what they held.
  void setSensorReport(std::string_view text) { setColumns(44, text); }
  void setFromCourse(std::string_view text) { setColumns(45, text); }
};

// The latitude text DDMM.mmN (8 characters) and longitude text DDDMM.mmW (9 characters).
struct LatLonText {
  std::string latitude;
  std::string longitude;
};

// Degrees (north and west positive) as the record's texts; minutes are truncated, not rounded.
LatLonText formatLatLon(double lat, double lon);

// A station's beacon text with its receive time (LatestList, AllBeaconList).
class BeaconRecord : public FixedText<128> {
 public:
  using FixedText::FixedText;

  static constexpr int TEXT_COLUMN = 18;
  static constexpr int TEXT_WIDTH = RECORD_WIDTH - TEXT_COLUMN + 1;

  // Columns 18-128: the information field of the last accepted beacon, or "NEW".
  std::string beaconText() const { return textFrom(TEXT_COLUMN); }
  std::string_view beaconTextView() const { return viewFrom(TEXT_COLUMN); }

  // Columns 11-17 the receive time DDHHMM and a blank, and the text from column 18, cut and
  // padded, as keepAndAssign(10, {ddhhmm, " ", text}) writes them: every status text heard
  // writes these, here in moves of fixed width. The text may be this record's own text from
  // column 18, put back where it stands. Always inline: a call would cost a good part of what
  // the moves do.
  [[gnu::always_inline]] void setReceivedAndText(std::string_view ddhhmm, std::string_view text) {
    constexpr auto FROM = static_cast<std::size_t>(TEXT_COLUMN - 1);
    constexpr auto WIDTH = static_cast<std::size_t>(TEXT_WIDTH);
    char* record = chars();
    const std::less<const char*> before;
    const bool own = !before(text.data(), record) && before(text.data(), record + RECORD_WIDTH);
    const bool ownInPlace = own && text.data() == record + FROM && text.size() == WIDTH;
    if (ddhhmm.size() != 6 || (own && !ownInPlace)) {
      keepAndAssign(10, {ddhhmm, " ", text});
      return;
    }
    std::memcpy(record + 10, ddhhmm.data(), 6);
    record[FROM - 1] = ' ';
    if (ownInPlace) return;
    std::memset(record + FROM, ' ', WIDTH);
    std::memcpy(record + FROM, text.data(), std::min(text.size(), WIDTH));
  }
  // A whole new record: the key (its first ten characters, padded), then as setReceivedAndText.
  // None of the texts is a view of this record.
  void assignEntry(std::string_view key, std::string_view ddhhmm, std::string_view text) {
    constexpr std::size_t KEY_WIDTH = 10;
    if (key.size() < KEY_WIDTH || ddhhmm.size() != 6) {
      assignFresh({key.substr(0, std::min(key.size(), KEY_WIDTH)),
                   std::string_view("          ", KEY_WIDTH - std::min(key.size(), KEY_WIDTH)),
                   ddhhmm, " ", text});
      return;
    }
    std::memcpy(chars(), key.data(), KEY_WIDTH);
    setReceivedAndText(ddhhmm, text);
  }
};

}  // namespace zeko
