// The fixed-width records of the station tables: the 80-column position record of a station or
// object and the 128-column beacon record. The columns are what the lists show and the files
// save, so every column number lives here, behind a named accessor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text.h"

namespace zeko {

// Text of exactly WIDTH characters: blank-padded and cut to width on store.
template <int WIDTH>
class FixedText {
 public:
  static constexpr int RECORD_WIDTH = WIDTH;

  FixedText() : text_(WIDTH, ' ') {}
  FixedText(std::string_view text) : text_(padTo(text, WIDTH)) {}
  FixedText(const std::string& text) : text_(padTo(text, WIDTH)) {}
  FixedText(const char* text) : text_(padTo(text, WIDTH)) {}

  const std::string& text() const { return text_; }
  // The text without its trailing blanks, as the lists print it.
  std::string trimmedText() const { return rtrim(text_); }
  bool isBlank() const { return text_.find_first_not_of(' ') == std::string::npos; }
  void clear() { text_.assign(WIDTH, ' '); }
  // The parts one after the other, cut and padded to the width, built in place (a part may be
  // a view of this record's own text).
  void assign(std::initializer_list<std::string_view> parts) {
    constexpr std::size_t SIZE = WIDTH;
    char built[SIZE];
    std::size_t used = 0;
    for (std::string_view part : parts) {
      const std::size_t n = std::min(part.size(), SIZE - used);
      std::memcpy(built + used, part.data(), n);
      used += n;
    }
    std::memset(built + used, ' ', SIZE - used);
    text_.assign(built, SIZE);
  }

  // Columns 1-9: the station or object name, blank-padded.
  std::string callsign() const { return mid(text_, 1, 9); }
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
  std::string key() const { return mid(text_, 1, 10); }
  // Columns 11-16, RECVED: DDHHMM of the local clock when the record was stored.
  std::string receivedText() const { return mid(text_, 11, 6); }
  void setReceivedText(std::string_view ddhhmm) { setColumns(11, ddhhmm); }
  // From the column given to the end of the record.
  std::string textFrom(int column) const { return mid(text_, column); }

  bool operator==(const FixedText&) const = default;
  // Records change places by their texts' storage, so shifting a table copies no text.
  friend void swap(FixedText& a, FixedText& b) noexcept { a.text_.swap(b.text_); }

 protected:
  char at(int column) const { return text_[static_cast<std::size_t>(column - 1)]; }
  void setColumns(int column, std::string_view with) { setMid(text_, column, with); }

 private:
  std::string text_;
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
  std::string enteredField() const { return mid(text(), 18, 7); }
  // Columns 19-24, ENTERED: DDHHMM carried in the report, "******" when it carries none.
  std::string enteredText() const { return mid(text(), 19, 6); }
  // Columns 18-80: the report as the station sends it.
  std::string reportText() const { return textFrom(18); }

  // Columns 26-33: DDMM.mm and N or S.
  std::string latitudeText() const { return mid(text(), 26, 8); }
  std::string latitudeDegreesText() const { return mid(text(), 26, 2); }
  std::string latitudeMinutesText() const { return mid(text(), 28, 5); }
  // Columns 26-32, the latitude read as one number DDMM.mm (the movement filter compares it).
  std::string latitudeNumberText() const { return mid(text(), 26, 7); }
  char latitudeHemisphere() const { return at(33); }

  // Columns 35-43: DDDMM.mm and W or E.
  std::string longitudeText() const { return mid(text(), 35, 9); }
  std::string longitudeDegreesText() const { return mid(text(), 35, 3); }
  std::string longitudeMinutesText() const { return mid(text(), 38, 5); }
  // Columns 35-42, the longitude read as one number DDDMM.mm.
  std::string longitudeNumberText() const { return mid(text(), 35, 8); }
  char longitudeHemisphere() const { return at(43); }

  // Column 44.
  char symbol() const { return at(44); }
  // Columns 45-47, 48 and 49-51.
  std::string courseText() const { return mid(text(), 45, 3); }
  std::string speedText() const { return mid(text(), 49, 3); }
  // Columns 45-48: "WIDE" (any case) on a wide-area digipeater's record.
  std::string wideText() const { return mid(text(), 45, 4); }
  void setWideText(std::string_view text) { setColumns(45, text); }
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
};

}  // namespace zeko
