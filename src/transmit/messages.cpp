// One-line messages between stations: the outgoing and incoming lists, the S, E, K and M keys,
// the message window above the control panel, acknowledgements, duplicates and the message
// pass of the transmit cycle.
#include "transmit/messages.h"

#include <algorithm>
#include <array>
#include <span>

#include "console/utilities.h"
#include "core/text.h"
#include "files/beacon_log.h"
#include "link/tnc_link.h"
#include "stations/tables.h"
#include "transmit/morse.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

constexpr int MSG_LINE_WIDTH = 77;             // after "To " or "Fm "
constexpr int DUPE_TAG_LINE = 70;              // characters of the line shown after a DUPE tag
constexpr std::size_t FINISHED_MARK_END = 15;  // "*ACK* " fills characters 10-15
constexpr double ACK_TONE_HZ = 500;
constexpr double ACK_TONE_TICKS = 2;
constexpr double NEW_MSG_TONE_HZ = 1000;
constexpr double NEW_MSG_TONE_TICKS = 3;
// A query inside a message is answered in exactly 10 seconds.
constexpr double MESSAGE_QUERY_FACTOR = 0;

// Characters 14-15 of a finished message read "* ": *ACK* or *REJ* and a blank overwrote its
// ":" and the first five characters of its text.
bool finished(std::string_view message) {
  return mid(message, 14, 2) == "* ";
}

std::string addresseeOf(std::string_view message) {
  return left(message, 9);
}

// A message as the window shows it: without its "{" and number.
std::string withoutNumber(const std::string& message) {
  const std::size_t n = message.size();
  if (n >= 2 && message[n - 2] == '{') return message.substr(0, n - 2);
  return message;
}

// The rectangle around the outgoing lines, from the window base down.
void frameOutgoing(State& s, int colour) {
  const int base = s.geometry.msgWindowBase;
  s.platform.screen.box(0, base, 638, base + s.transmit.outMsgCount * s.geometry.rowHeight, colour);
}

// A station that keeps repeating a message has not heard the acknowledgements.
void routingWarning(State& s, std::string_view sender) {
  Speaker& speaker = s.platform.speaker;
  speaker.tone(ACK_TONE_HZ, ACK_TONE_TICKS);
  // The sender is a callsign padded to 9: the warning fills row 24.
  printAt(s, 24, 1,
          ShortText<128>("Your ACKS to ")
              .append(sender)
              .append("may not be routed correctly.  Check your outgoing VIA path"));
  s.platform.screen.box(0, s.geometry.ROW24_TOP, 639, s.geometry.ROW24_BOTTOM, 12);
  speaker.tone(ACK_TONE_HZ, ACK_TONE_TICKS);
}

// The newest incoming message logged in the running beacon list: the sender, a blank and the
// stored text from its ":" (column 11, which is how the Morse announcement knows a message
// line) without its last three characters, the number and whatever preceded it.
void logIncoming(State& s, std::string_view sender, std::string_view stored) {
  const std::string_view text = midView(stored, 10);
  const auto kept = text.size() > 3 ? text.size() - 3 : 0;
  BeaconRecord logged;
  logged.assign({sender, " ", text.substr(0, kept)});
  recordBeacon(s, logged);
  announceInMorse(s);
}

// The last incoming message that reads the sender followed by `text`, or -1.
int findDuplicate(const TransmitState& tx, std::string_view sender, std::string_view text) {
  for (int i = tx.inMsgCount; i >= 1; --i) {
    const std::string_view stored = tx.InMsgList[i];
    if (stored.size() == sender.size() + text.size() && stored.starts_with(sender) &&
        stored.ends_with(text))
      return i;
  }
  return -1;
}

// E erases, S makes room: the first finished message goes; failing that, E takes the oldest
// and the next in line starts its schedule again. The window is drawn again in every case.
bool eraseFinishedOr(State& s, bool oldestToo) {
  TransmitState& tx = s.transmit;
  bool removed = false;
  for (int i = 1; i <= tx.outMsgCount; ++i) {
    if (finished(tx.OutMsgList[i])) {
      deleteOutgoing(s, i);
      removed = true;
      break;
    }
  }
  if (!removed && oldestToo && tx.outMsgCount >= 1) {
    deleteOutgoing(s, 1);
    if (tx.outMsgCount >= 1) {
      tx.msgNextDue[1] = s.timer();
      tx.msgPeriod[1] = CHANGED_PERIOD;
    }
    runMessagePass(s);
  }
  showMessageWindow(s);
  return removed;
}

void refuseFullBuffer(State& s) {
  printAt(s, 24, 1, "*** Outgoing MSG buffer full!   ");
  s.platform.screen.box(0, s.geometry.ROW24_TOP, 256, s.geometry.ROW24_BOTTOM, 12);
}

}  // namespace

void receiveMessage(State& s, std::string_view line, int headerEnd, std::string_view sender) {
  TransmitState& tx = s.transmit;
  const int c = headerEnd;
  if (upper(mid(line, c + 1, 9)) != padTo(s.settings.myCall, 9)) return;
  const std::string kind = upper(mid(line, c + 11, 3));
  const std::string number = mid(line, c + 14, 1);
  // Acknowledgements and rejections are never answered.
  if (kind == "ACK" || kind == "REJ") {
    ackReceived(s, sender, number.empty() ? '\0' : number[0], kind);
    return;
  }
  if (kind == "?ZE") queryReply(s, MESSAGE_QUERY_FACTOR);

  // A message is kept as the sender and its text from the ":".
  const std::string_view text = midView(line, c + 10, MSG_TEXT_MAX);
  const std::size_t n = line.size();
  const std::string replyNumber =
      n >= 2 && line[n - 2] == '{' ? std::string(1, line[n - 1]) : std::string();
  std::string reply = ":ack" + replyNumber;
  const int dupe = findDuplicate(tx, sender, text);
  if (dupe < 0) {
    // Ahead of the Morse announcement, which would leave no room for it.
    soundNewTone(s, NEW_MSG_TONE_HZ, NEW_MSG_TONE_TICKS);
    if (tx.inMsgCount + 1 > MSG_LINES_MAX - tx.outMsgCount) {
      reply = ":rej" + replyNumber;
    } else {
      ++tx.inMsgCount;
      std::string& stored = tx.InMsgList[tx.inMsgCount];
      stored.assign(sender).append(text);
      tx.inMsgDupes[tx.inMsgCount] = 0;
      s.frame.msgWindowShown = OFF;
      showMessageWindow(s);
      logIncoming(s, sender, stored);
    }
  } else {
    const int copies = ++tx.inMsgDupes[dupe];
    s.intake.statusTag.assign("DUPE[")
        .append(numberText(copies).view())
        .append("] ")
        .append(midView(line, 1, DUPE_TAG_LINE));
    if (copies > DUPE_WARN_AT) routingWarning(s, sender);
  }
  // Straight back, without the schedule or the sending notice; every copy is answered.
  if (isOn(s.settings.xmtOn)) sendPacket(s, std::string(sender) + reply);
}

void ackReceived(State& s, std::string_view sender, char number, std::string_view kind) {
  TransmitState& tx = s.transmit;
  const std::string call9 = padTo(sender, 9);
  for (int i = 1; i <= tx.outMsgCount; ++i) {
    std::string& message = tx.OutMsgList[i];
    if (addresseeOf(message) != call9 || message.empty() || message.back() != number ||
        finished(message)) {
      continue;
    }
    // A text of under five characters would leave the mark without its "* ", and the
    // message pending for ever: the mark always goes in whole.
    if (message.size() < FINISHED_MARK_END) message.resize(FINISHED_MARK_END, ' ');
    setMid(message, 10, "*" + std::string(kind) + "* ");
    showMessageWindow(s);
    s.platform.speaker.tone(ACK_TONE_HZ, ACK_TONE_TICKS);
    // The next message to that station was waiting for this one: it goes now.
    for (int j = i + 1; j <= tx.outMsgCount; ++j) {
      if (addresseeOf(tx.OutMsgList[j]) != call9) continue;
      tx.msgNextDue[j] = s.timer() - 1;
      tx.msgPeriod[j] = CHANGED_PERIOD;
      runMessagePass(s);
      break;
    }
    return;
  }
}

void sendMessage(State& s) {
  TransmitState& tx = s.transmit;
  Screen& screen = s.platform.screen;
  const bool windowShown = isOn(s.frame.msgWindowShown);
  const bool purged = tx.outMsgCount >= OUT_MSG_PURGE_AT && windowShown && purgeFinished(s);
  if ((tx.outMsgCount >= OUT_MSG_PURGE_AT && windowShown && !purged) ||
      tx.outMsgCount + tx.inMsgCount > MSG_WINDOW_MAX || tx.outMsgCount == OUT_MSG_CAPACITY) {
    refuseFullBuffer(s);
    return;
  }
  ++tx.outMsgCount;
  tx.OutMsgList[tx.outMsgCount].clear();
  printAt(s, 25, 1,
          " ***  ZEKO msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  *** ");
  screen.box(0, s.geometry.ROW25_TOP, 639, s.geometry.ROW25_BOTTOM, 12);
  showMessageWindow(s);

  const int row = 23 - tx.inMsgCount;
  const std::string previous =
      tx.outMsgCount > 1 ? addresseeOf(tx.OutMsgList[tx.outMsgCount - 1]) : std::string();
  printAt(s, row, 1, "To:" + previous + spaces(68));
  frameOutgoing(s, 11);
  s.platform.speaker.beep();
  screen.locate(row, 4);
  // The addressee is cut to 9 characters after one leading blank: no more is taken.
  std::string to = inputLine(s, 1, ADDRESSEE_WIDTH + 1);
  if (!to.empty() && to[0] == ' ') to.erase(0, 1);
  if (to.empty()) to = previous;
  const std::string addressee = upper(padTo(to, ADDRESSEE_WIDTH));

  printAt(s, row, 1, "Entr MsgText:           ");
  s.frame.msgWindowShown = OFF;
  frameOutgoing(s, 11);
  s.platform.speaker.beep();
  // The text fills its row to the last column and no further: the control panel stays.
  screen.locate(row, 14);
  const std::string text = inputLine(s, 1, MSG_TEXT_MAX);
  s.frame.panelDirty = ON;
  if (text.empty()) {
    deleteOutgoing(s, tx.outMsgCount);
    showMessageWindow(s);
    return;
  }

  tx.msgNumber = tx.msgNumber % 9 + 1;
  const std::string message =
      addressee + ":" + left(text, MSG_TEXT_MAX) + "{" + std::to_string(tx.msgNumber);
  tx.OutMsgList[tx.outMsgCount] = message;
  tx.msgNextDue[tx.outMsgCount] = s.timer() - 1;
  tx.msgPeriod[tx.outMsgCount] = CHANGED_PERIOD;
  runMessagePass(s);
  showMessageWindow(s);
  // A copy for the running list; the one that fills it has the list logged.
  recordBeacon(s, BeaconRecord(">" + message));
}

void eraseOutgoing(State& s) {
  if (!isOn(s.frame.msgWindowShown)) {
    showMessageWindow(s);
    return;
  }
  eraseFinishedOr(s, true);
}

bool purgeFinished(State& s) {
  if (!isOn(s.frame.msgWindowShown)) return false;
  return eraseFinishedOr(s, false);
}

void killIncoming(State& s) {
  TransmitState& tx = s.transmit;
  if (isOn(s.frame.msgWindowShown)) {
    tx.inMsgCount = std::max(tx.inMsgCount - 1, 0);
    for (int i = 1; i <= tx.inMsgCount; ++i) {
      tx.InMsgList[i] = tx.InMsgList[i + 1];
      tx.inMsgDupes[i] = tx.inMsgDupes[i + 1];
    }
    tx.InMsgList[tx.inMsgCount + 1].clear();
    tx.inMsgDupes[tx.inMsgCount + 1] = 0;
    printAt(s, 23 - tx.inMsgCount - tx.outMsgCount, 1, spaces(80));
  }
  showMessageWindow(s);
}

void deleteOutgoing(State& s, int i) {
  TransmitState& tx = s.transmit;
  if (i < 1 || i > tx.outMsgCount) return;
  --tx.outMsgCount;
  for (int j = i; j <= tx.outMsgCount; ++j) {
    tx.OutMsgList[j] = tx.OutMsgList[j + 1];
    tx.msgNextDue[j] = tx.msgNextDue[j + 1];
    tx.msgPeriod[j] = tx.msgPeriod[j + 1];
  }
  tx.OutMsgList[tx.outMsgCount + 1].clear();
  // The window has lost a line at its top.
  printAt(s, 23 - tx.inMsgCount - tx.outMsgCount, 1, spaces(80));
}

void showMessageWindow(State& s) {
  TransmitState& tx = s.transmit;
  Geometry& g = s.geometry;
  Screen& screen = s.platform.screen;
  int row = 24 - tx.inMsgCount - tx.outMsgCount;
  for (int i = 1; i <= tx.outMsgCount; ++i)
    printAt(s, row++, 1, "To " + padTo(withoutNumber(tx.OutMsgList[i]), MSG_LINE_WIDTH));
  g.msgWindowBase = (23 - tx.inMsgCount - tx.outMsgCount) * g.rowHeight;
  if (!isOn(s.frame.msgWindowShown) || isOn(s.intake.viewOn)) {
    row = 24 - tx.inMsgCount;
    for (int i = 1; i <= tx.inMsgCount; ++i)
      printAt(s, row++, 1, "Fm " + padTo(withoutNumber(tx.InMsgList[i]), MSG_LINE_WIDTH));
    screen.box(0, g.msgWindowBase, 638, g.ROW24_TOP, 13);
    s.frame.msgWindowShown = ON;
  }
  frameOutgoing(s, 13);
  s.platform.speaker.beep();
}

void runMessagePass(State& s) {
  TransmitState& tx = s.transmit;
  const std::string& key = s.frame.lastCommandKey;
  const bool forced = key == "T";
  const bool messageKey = key == "M";
  if (!isOn(s.settings.xmtOn) && !forced && !messageKey) return;
  tx.msgNextDueAny = s.timer() + MSG_MAX_PERIOD;
  tx.anyMsgPending = OFF;
  // Only the oldest pending message to each addressee goes; the next follows its ack.
  std::array<std::string, OUT_MSG_CAPACITY> addressees;
  std::size_t addresseeCount = 0;
  for (int i = 1; i <= tx.outMsgCount; ++i) {
    const std::string& message = tx.OutMsgList[i];
    if (finished(message)) continue;
    const std::string to = addresseeOf(message);
    const std::span<const std::string> seen(addressees.data(), addresseeCount);
    if (std::ranges::find(seen, to) != seen.end()) continue;
    tx.anyMsgPending = ON;
    const double now = s.timer();
    tx.msgNextDueAny = soonerDue(tx.msgNextDueAny, tx.msgNextDue[i], now);
    if (now > tx.msgNextDue[i] || forced || (messageKey && isOn(s.frame.msgWindowShown))) {
      showSending(s);
      sendPacket(s, message);
      if (!forced && !messageKey) {
        tx.msgPeriod[i] = grownPeriod(Schedule::MSG, tx.msgPeriod[i]);
        tx.msgNextDue[i] = s.timer() + tx.msgPeriod[i];
        tx.msgNextDueAny = tx.msgNextDue[i];
      }
    }
    if (addresseeCount < addressees.size()) addressees[addresseeCount++] = to;
  }
}

}  // namespace zeko
