// A recording of a station session in its text form, and its reading back: the lines the TNC
// printed, with their time into the recording, in the demo traffic's form (so the built-in TNC
// plays a recording as it plays the demo), the lines the station sent and the sensor sentences
// marked so that a replay shows them without hearing them, and the header of each session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace zeko {

// The text form, one entry a line ended by a line feed:
//   # any comment
//   recording<TAB>ZEKO 3.06<TAB><own callsign><TAB><start, UTC>   a session starts
//   clock<TAB>YYYY-MM-DD HH:MM:SS.hh      the station's clock when the session started
//   config<TAB><text>                     the configuration the session ran with
//   <seconds><TAB><line>                  a line the TNC printed on COM1:, ended by CR
//   cut<TAB><seconds><TAB><line>          bytes from COM1: that no CR ended
//   sent<TAB><seconds><TAB><text>         bytes the station wrote to COM1:
//   sensor<TAB><seconds><TAB><line>       a line from COM2: (the sensor), ended by CR
//   sent2<TAB><seconds><TAB><text>        bytes the station wrote to COM2:
// Seconds count from the session's start, with two decimals. In the texts, CR, LF, ESC,
// ctrl-Z, the other control bytes and a backslash are written as escapes (\r \n \e \z \t
// \\ \xHH), so the file reads plainly in a pager and a replay restores every byte. A file
// continued by a later session gets that session's header; its times follow the earlier ones.
// A file without a recording line is demo traffic (demo_traffic.h), read without escapes.

constexpr std::string_view RECORDING_KEYWORD = "recording";

// The bytes in their written form, and back. unescapeRecorded gives nullopt for an escape it
// does not know.
std::string escapeRecorded(std::string_view bytes);
void appendEscaped(std::string& into, std::string_view bytes);
std::optional<std::string> unescapeRecorded(std::string_view text);

// Hundredths as the seconds of an entry ("12.05").
void appendSeconds(std::string& into, std::int64_t hundredths);

enum class RecordedKind { HEARD, CUT, SENT, SENSOR, SENT2 };

// The keyword an entry of this kind starts with ("" for a heard line).
std::string_view recordedKeyword(RecordedKind kind);

struct RecordedEntry {
  RecordedKind kind = RecordedKind::HEARD;
  std::int64_t atHundredths = 0;  // from the start of the first session
  std::string bytes;              // as they came or went; a heard line without its CR
};

struct RecordingProblem {
  int lineNumber = 0;
  std::string reason;
};

struct ParsedRecording {
  // Whether the file holds a recording line (else it was read as demo traffic).
  bool isRecording = false;
  std::vector<RecordedEntry> entries;  // in file order
  // The station's clock when the first session started, when its header gave it.
  std::optional<CalendarDate> startDate;
  std::int64_t startHundredths = 0;
  std::int64_t lengthHundredths = 0;  // the time of the last entry
  std::vector<RecordingProblem> problems;
  // The first line whose time is earlier than the one before it (0: none). Such entries are
  // played in file order.
  int backwardsAtLine = 0;
};

// Reads a recording. Lines that cannot be read are left out and listed; a last line without
// its line feed is the one being written when the recording stopped, and is left out too.
ParsedRecording parseRecording(std::string_view text);

}  // namespace zeko
