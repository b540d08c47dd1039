// The demo traffic: a capture of TNC monitor lines, each with its time from the start of the
// capture, read from its text form and replayed in a loop at the recorded pace, with the report
// times of time-stamped packets rewritten to the present so that the stations look fresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace zeko {

// The capture's text form, one entry a line (lines ending in CR LF are read the same way):
//   # any comment
//   loop<TAB><seconds>            length of one pass of the loop (at most once)
//   answers<TAB><callsign>        a station that takes part in messages (demo_correspondents.h)
//   <seconds><TAB><monitor line>  a packet heard that many seconds into the pass
// Seconds are decimal with at most two places; the entries' times do not decrease and lie
// below the loop length. The monitor line is everything after the first tab, exactly as the
// TNC prints it (digipeater list included) without its carriage return. Blank lines are
// skipped. Without a loop line a pass lasts until 5 seconds after the last packet.
struct TrafficLine {
  std::int64_t atHundredths = 0;
  std::string text;
};

struct DemoTraffic {
  std::vector<TrafficLine> lines;
  std::int64_t loopHundredths = 0;
  // The stations that acknowledge the messages sent to them and send some of their own.
  std::vector<std::string> correspondents{};
};

// A line of the capture that could not be read, with its line number (1-based).
struct TrafficProblem {
  int lineNumber = 0;
  std::string reason;
};

struct ParsedTraffic {
  DemoTraffic traffic;
  std::vector<TrafficProblem> problems;
};

// The next entry line of the text form, taken off the front of `text`: blank lines and
// comments passed over, the CR of a CR LF dropped, the text split at its first tab. False at
// the end of the text.
struct TrafficTextLine {
  int number = 0;          // 1-based, counting every line of the text
  bool ended = true;       // a line feed ended it (the last line of a text may lack one)
  bool tabbed = false;     // a tab stood in it
  std::string_view first;  // before the tab (the whole line without one)
  std::string_view rest;   // after it
};
bool nextTrafficLine(std::string_view& text, TrafficTextLine& line);

// "12", "12.5" or "12.25" seconds as hundredths; nullopt for any other text.
std::optional<std::int64_t> readTrafficSeconds(std::string_view text);

// Reads the text form. Lines with a problem are left out and listed.
ParsedTraffic parseDemoTraffic(std::string_view text);

// The clock read as hundredths since this object was made, growing across midnight (a reading
// below the previous one is taken as the turn of the day). It must be read at least once a day.
class RunningTime {
 public:
  explicit RunningTime(Clock& clock);
  std::int64_t now();

 private:
  Clock& clock_;
  std::int64_t lastReading_;
  std::int64_t elapsed_ = 0;
};

// The present as the report times of a packet give it.
struct StampTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};
StampTime stampTimeNow(Clock& clock);
// The same moment `hours` later (earlier when negative), the date following.
StampTime shiftHours(const StampTime& time, int hours);

// The monitor line with its report times set to `now`: the DDHHMM of a time-stamped position
// report ("@", "z" or "*", six digits, "/" and a position) or of an object ("*" after the
// 9-character name), and the time (and date) of a GPS fix, "$GPRMC" or "$GPGGA" with its
// checksum made anew, or the body of one without its name. Status texts that start with the
// time they were entered, and every other line, are returned unchanged.
// Zulu time stamps ("z") and GPS fixes, which run on UTC, take `zuluNow`.
std::string freshenTimeStamps(std::string_view line, const StampTime& now,
                              const StampTime& zuluNow);
inline std::string freshenTimeStamps(std::string_view line, const StampTime& now) {
  return freshenTimeStamps(line, now, now);
}

// Plays the capture in a loop: each pass starts when the previous one ends, the first when the
// replay is made, and a line falls due at its time into the pass.
class DemoReplay {
 public:
  // The station reads a zulu time stamp as its clock's time `zuluOffsetHours` later (the
  // map catalogue's offset), so zulu stamps are made that much earlier than the clock.
  DemoReplay(DemoTraffic traffic, Clock& clock, int zuluOffsetHours = 0);
  // The lines that have fallen due since the last call, oldest first, with fresh report
  // times. Lines that fell due more than a whole pass ago are not delivered: after a long
  // silence the replay carries on from the present.
  std::vector<std::string> takeDue();
  // A line of the capture with its report times set to the present, as takeDue gives it.
  std::string freshen(std::string_view line);

 private:
  DemoTraffic traffic_;
  Clock& clock_;
  RunningTime time_;
  int zuluOffsetHours_;
  std::int64_t passStart_ = 0;
  std::size_t next_ = 0;
};

}  // namespace zeko
