// The TAPR-2 command interpreter of the built-in TNC: its command names and answers, converse
// mode, the monitor lines it prints with the settings in force, and its own beacon.
#include "devices/tapr_tnc.h"

#include <algorithm>
#include <utility>

#include "devices/kiss_frames.h"

namespace zeko {

namespace {

constexpr char CONTROL_C = 3;
constexpr char BACKSPACE = 8;
constexpr char DELETE = 127;
// Room in the TNC for packets heard and not yet printed; the oldest go when it is full.
constexpr std::size_t HEARD_MEMORY_BYTES = 4096;
constexpr std::size_t COMMAND_LINE_MAX = 255;
constexpr std::size_t BTEXT_MAX = 120;
constexpr std::string_view SIGN_ON = "ZEKO built-in TNC, TAPR-2 commands";
constexpr std::string_view NOT_CONNECTED = "*** Not connected";

enum class Kind { FLAG, NUMBER, CALL, TEXT, UNPROTO, BEACON, CONVERSE, DISCONNECT };

// One command: its full name, the shortest abbreviation the TNC takes, and what it sets.
struct TncCommand {
  std::string_view name;
  std::size_t minLength;
  Kind kind;
  bool TncSettings::*flag = nullptr;
  int TncSettings::*number = nullptr;
  int lowest = 0, highest = 0;
  std::string TncSettings::*text = nullptr;
};

// First match wins, so a longer minimum comes before a shorter name it would shadow.
const TncCommand COMMANDS[] = {
    {.name = "AUTOLF", .minLength = 2, .kind = Kind::FLAG, .flag = &TncSettings::autolf},
    {.name = "AX25L2V2", .minLength = 2, .kind = Kind::FLAG, .flag = &TncSettings::ax25l2v2},
    {.name = "BEACON", .minLength = 1, .kind = Kind::BEACON},
    {.name = "BKONDEL", .minLength = 2, .kind = Kind::FLAG, .flag = &TncSettings::bkondel},
    {.name = "BTEXT", .minLength = 2, .kind = Kind::TEXT, .text = &TncSettings::btext},
    {.name = "CONVERS", .minLength = 4, .kind = Kind::CONVERSE},
    {.name = "DIGIPEAT", .minLength = 3, .kind = Kind::FLAG, .flag = &TncSettings::digipeat},
    {.name = "DISCONNE", .minLength = 1, .kind = Kind::DISCONNECT},
    {.name = "ECHO", .minLength = 1, .kind = Kind::FLAG, .flag = &TncSettings::echo},
    {.name = "FLOW", .minLength = 1, .kind = Kind::FLAG, .flag = &TncSettings::flow},
    {.name = "HEADERLN", .minLength = 3, .kind = Kind::FLAG, .flag = &TncSettings::headerln},
    {.name = "K", .minLength = 1, .kind = Kind::CONVERSE},
    {.name = "LFADD", .minLength = 2, .kind = Kind::FLAG, .flag = &TncSettings::lfadd},
    {.name = "MAXFRAME",
     .minLength = 3,
     .kind = Kind::NUMBER,
     .number = &TncSettings::maxframe,
     .lowest = 1,
     .highest = 7},
    {.name = "MCOM", .minLength = 3, .kind = Kind::FLAG, .flag = &TncSettings::mcom},
    {.name = "MONITOR", .minLength = 3, .kind = Kind::FLAG, .flag = &TncSettings::monitor},
    {.name = "MRPT", .minLength = 3, .kind = Kind::FLAG, .flag = &TncSettings::mrpt},
    {.name = "MSTAMP", .minLength = 2, .kind = Kind::FLAG, .flag = &TncSettings::mstamp},
    {.name = "MYALIAS", .minLength = 3, .kind = Kind::CALL, .text = &TncSettings::myAlias},
    {.name = "MYCALL", .minLength = 2, .kind = Kind::CALL, .text = &TncSettings::myCall},
    {.name = "PACLEN",
     .minLength = 1,
     .kind = Kind::NUMBER,
     .number = &TncSettings::paclen,
     .lowest = 0,
     .highest = 255},
    {.name = "SCREENLN",
     .minLength = 2,
     .kind = Kind::NUMBER,
     .number = &TncSettings::screenln,
     .lowest = 0,
     .highest = 255},
    {.name = "TXDELAY",
     .minLength = 2,
     .kind = Kind::NUMBER,
     .number = &TncSettings::txdelay,
     .lowest = 0,
     .highest = 120},
    {.name = "UNPROTO", .minLength = 1, .kind = Kind::UNPROTO},
};

// A control byte as the TNC shows it: "^" and the letter of its control key ("^M" for a carriage
// return, "^J" for a line feed, "^?" for DEL).
std::string shownControls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      shown += '^';
      shown += static_cast<char>(code ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string twoDigitText(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

char upperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperText(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperChar(c);
  return result;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The words of an argument text, separated by blanks or commas.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == ',') {
      if (!word.empty()) result.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) result.push_back(std::move(word));
  return result;
}

const TncCommand* findCommand(std::string_view word) {
  for (const TncCommand& command : COMMANDS) {
    if (word.size() >= command.minLength && command.name.starts_with(word)) return &command;
  }
  return nullptr;
}

bool readNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 5) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// ON, OFF, YES, NO, Y or N; false when it is none of them.
bool readFlag(std::string_view text, bool& value) {
  std::string word = upperText(text);
  if (word == "ON" || word == "YES" || word == "Y") {
    value = true;
  } else if (word == "OFF" || word == "NO" || word == "N") {
    value = false;
  } else {
    return false;
  }
  return true;
}

// Up to six letters and digits, and an optional "-" with a station number 0 to 15.
bool isCallsign(std::string_view call) {
  return readAddress(call).has_value();
}

std::string valueText(const TncSettings& settings, const TncCommand& command) {
  switch (command.kind) {
    case Kind::FLAG:
      return settings.*command.flag ? "ON" : "OFF";
    case Kind::NUMBER:
      return std::to_string(settings.*command.number);
    case Kind::CALL:
    case Kind::TEXT:
      return settings.*command.text;
    case Kind::UNPROTO: {
      std::string text = settings.unprotoTo;
      for (std::size_t i = 0; i < settings.unprotoVia.size(); ++i) {
        text += (i == 0 ? " VIA " : ",") + settings.unprotoVia[i];
      }
      return text;
    }
    case Kind::BEACON:
      return (settings.beaconEvery ? "EVERY " : "AFTER ") + std::to_string(settings.beaconTens);
    case Kind::CONVERSE:
    case Kind::DISCONNECT:
      break;
  }
  return {};
}

// "dest" or "dest VIA digi1,digi2..." ("V" for short); an empty error text when accepted.
std::string setUnproto(TncSettings& settings, std::string_view arguments) {
  std::vector<std::string> calls = words(upperText(arguments));
  std::vector<std::string> via;
  if (calls.empty()) return "?bad";
  if (calls.size() > 1) {
    if (calls[1] != "VIA" && calls[1] != "V") return "?bad";
    via.assign(calls.begin() + 2, calls.end());
    if (via.empty()) return "?not enough";
    if (via.size() > DIGIPEATERS_MAX) return "?too many";
  }
  if (!isCallsign(calls[0])) return "?bad";
  for (const std::string& call : via) {
    if (!isCallsign(call)) return "?bad";
  }
  settings.unprotoTo = calls[0];
  settings.unprotoVia = std::move(via);
  return {};
}

// "[EVERY|AFTER] n", the keyword abbreviated to any length; n in tens of seconds, 0 to 250.
std::string setBeacon(TncSettings& settings, std::string_view arguments) {
  std::vector<std::string> parts = words(upperText(arguments));
  bool every = settings.beaconEvery;
  std::size_t at = 0;
  if (parts.size() == 2) {
    if (std::string_view("EVERY").starts_with(parts[0])) {
      every = true;
    } else if (std::string_view("AFTER").starts_with(parts[0])) {
      every = false;
    } else {
      return "?bad";
    }
    at = 1;
  } else if (parts.size() != 1) {
    return "?bad";
  }
  int tens = 0;
  if (!readNumber(parts[at], tens)) return "?bad";
  if (tens > 250) return "?range";
  settings.beaconEvery = every;
  settings.beaconTens = tens;
  return {};
}

// Changes a setting; an error text when the TNC refuses the value, else empty.
std::string setValue(TncSettings& settings, const TncCommand& command, std::string_view arguments) {
  switch (command.kind) {
    case Kind::FLAG:
      return readFlag(arguments, settings.*command.flag) ? "" : "?bad";
    case Kind::NUMBER: {
      int value = 0;
      if (!readNumber(arguments, value)) return "?bad";
      if (value < command.lowest || value > command.highest) return "?range";
      settings.*command.number = value;
      return {};
    }
    case Kind::CALL: {
      std::string call = upperText(arguments);
      if (!isCallsign(call)) return "?bad";
      settings.*command.text = call;
      return {};
    }
    case Kind::TEXT:
      if (arguments.size() > BTEXT_MAX) return "?too long";
      settings.*command.text = std::string(arguments);
      return {};
    case Kind::UNPROTO:
      return setUnproto(settings, arguments);
    case Kind::BEACON:
      return setBeacon(settings, arguments);
    case Kind::CONVERSE:
    case Kind::DISCONNECT:
      break;
  }
  return {};
}

}  // namespace

TaprTnc::TaprTnc(Clock& clock, std::unique_ptr<TncRadio> radio, int bufferBytes,
                 std::string_view myCall)
    : clock_(clock), radio_(std::move(radio)), time_(clock), bufferBytes_(bufferBytes) {
  std::string call = upperText(myCall);
  if (isCallsign(call)) settings_.myCall = call;
  wire_ = std::string(SIGN_ON);
  prompt();
}

int TaprTnc::bytesWaiting() {
  advance();
  return static_cast<int>(wire_.size());
}

std::string TaprTnc::read(int n) {
  advance();
  std::size_t count = n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), wire_.size()) : 0;
  std::string bytes = wire_.substr(0, count);
  wire_.erase(0, count);
  deliverHeard();
  return bytes;
}

void TaprTnc::write(std::string_view text) {
  advance();
  for (char c : text) take(c);
  deliverHeard();
}

void TaprTnc::advance() {
  std::int64_t now = time_.now();
  sendBeacon(now);
  justHeard_.clear();
  radio_->listen(settings_, now, justHeard_);
  for (std::string& line : justHeard_) hear(std::move(line));
  deliverHeard();
}

// The beacon goes out on its own: EVERY n tens of seconds, or AFTER n tens of seconds without
// a packet heard.
void TaprTnc::sendBeacon(std::int64_t now) {
  if (settings_.beaconTens <= 0 || now < nextBeacon_) return;
  std::int64_t period = settings_.beaconTens * 1000LL;
  std::int64_t sentAt = nextBeacon_;
  nextBeacon_ += period;
  if (nextBeacon_ <= now) nextBeacon_ = now + period;
  transmit(settings_.btext, "BEACON", sentAt);
}

// Heard packets are printed in converse mode only, and not while the operator is typing a line
// with FLOW on; a line goes out whole once the station's receive buffer has room for it.
void TaprTnc::deliverHeard() {
  if (!converse_ || (settings_.flow && !typed_.empty())) return;
  while (!heard_.empty()) {
    std::string text = monitorText(heard_.front());
    if (wire_.size() + text.size() > static_cast<std::size_t>(bufferBytes_)) break;
    wire_ += text;
    heardBytes_ -= heard_.front().size();
    heard_.pop_front();
  }
}

void TaprTnc::hear(std::string line) {
  if (!settings_.monitor) return;
  if (!settings_.beaconEvery && settings_.beaconTens > 0) {
    nextBeacon_ = time_.now() + settings_.beaconTens * 1000LL;
  }
  heardBytes_ += line.size();
  heard_.push_back(std::move(line));
  while (heardBytes_ > HEARD_MEMORY_BYTES) {
    heardBytes_ -= heard_.front().size();
    heard_.pop_front();
  }
}

// The packet as the TNC prints it: without the digipeaters when MRPT is off, the date and time
// after the header when MSTAMP is on, the header on a line of its own when HEADERLN is on.
// One frame is one line: its control bytes are shown, not sent, so a carriage return or line
// feed inside a frame's text can never start a line of its own.
std::string TaprTnc::monitorText(std::string_view line) {
  std::string text = shownControls(line);
  std::size_t source = text.find('>');
  std::size_t headerEnd = source == std::string::npos ? source : text.find(':', source);
  if (headerEnd != std::string::npos) {
    if (!settings_.mrpt) {
      std::size_t digis = text.find(',', source);
      if (digis < headerEnd) {
        text.erase(digis, headerEnd - digis);
        headerEnd = digis;
      }
    }
    if (settings_.mstamp) {
      CalendarDate date = clock_.date();
      std::int64_t seconds = clock_.hundredths() / 100;
      std::string stamp = " [" + twoDigitText(date.month) + "/" + twoDigitText(date.day) + "/" +
                          twoDigitText(date.year % 100) + " " +
                          twoDigitText(static_cast<int>(seconds / 3600)) + ":" +
                          twoDigitText(static_cast<int>(seconds / 60 % 60)) + ":" +
                          twoDigitText(static_cast<int>(seconds % 60)) + "]";
      text.insert(headerEnd, stamp);
      headerEnd += stamp.size();
    }
    if (settings_.headerln) text.insert(headerEnd + 1, lineEnd());
  }
  return text + lineEnd();
}

void TaprTnc::take(char c) {
  if (c == CONTROL_C) {
    converse_ = false;
    typed_.clear();
    prompt();
  } else if (c == '\r') {
    if (settings_.echo) wire_ += lineEnd();
    std::string line = std::move(typed_);
    typed_.clear();
    if (converse_) {
      transmit(line, settings_.unprotoTo, time_.now());
    } else {
      endCommandLine(line);
    }
  } else if (c == BACKSPACE || c == DELETE) {
    if (typed_.empty()) return;
    typed_.pop_back();
    if (settings_.echo) wire_ += settings_.bkondel ? "\b \b" : "\\";
  } else if (static_cast<unsigned char>(c) >= 32) {
    if (settings_.echo) wire_ += c;
    if (converse_) {
      typed_ += c;
      // A full packet goes out without waiting for the end of the line.
      std::size_t packetLength = settings_.paclen == 0 ? 256 : settings_.paclen;
      if (typed_.size() >= packetLength) {
        std::string packet = std::move(typed_);
        typed_.clear();
        transmit(packet, settings_.unprotoTo, time_.now());
      }
    } else if (typed_.size() < COMMAND_LINE_MAX) {
      typed_ += c;
    }
  }
}

void TaprTnc::endCommandLine(std::string_view line) {
  std::string answer = runCommand(line);
  if (converse_) return;
  wire_ += answer;
  prompt();
}

// The answer to one command line: the setting shown, "NAME was OLD" after a change, or an
// error text. Switches to converse mode for CONVERS and K.
std::string TaprTnc::runCommand(std::string_view line) {
  line = trimBlanks(line);
  if (line.empty()) return {};
  std::size_t blank = line.find(' ');
  std::string word = upperText(line.substr(0, blank));
  std::string_view arguments =
      blank == std::string_view::npos ? std::string_view{} : trimBlanks(line.substr(blank));
  const TncCommand* command = findCommand(word);
  if (command == nullptr) return "?EH";
  if (command->kind == Kind::CONVERSE) {
    converse_ = true;
    return {};
  }
  // The built-in TNC makes no connections, so there is never one to end.
  if (command->kind == Kind::DISCONNECT) return std::string(NOT_CONNECTED);
  std::string name(command->name);
  if (arguments.empty()) return name + " " + valueText(settings_, *command);
  std::string was = valueText(settings_, *command);
  std::string refused = setValue(settings_, *command, arguments);
  if (!refused.empty()) return refused;
  if (command->kind == Kind::BEACON) nextBeacon_ = time_.now() + settings_.beaconTens * 1000LL;
  return name + " was " + was;
}

void TaprTnc::transmit(std::string_view text, std::string_view destination, std::int64_t sentAt) {
  if (text.empty()) return;
  radio_->send(settings_, destination, text, sentAt);
}

void TaprTnc::prompt() {
  wire_ += lineEnd() + "cmd:";
}

}  // namespace zeko
