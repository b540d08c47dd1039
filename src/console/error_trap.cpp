// The error trap of the whole program.
#include "console/error_trap.h"

#include <new>
#include <stdexcept>
#include <string>

#include "console/utilities.h"
#include "core/text.h"
#include "platform/error.h"

namespace zeko {

namespace {

// Numbers for host failures that carry none of their own.
constexpr int ERR_SUBSCRIPT_OUT_OF_RANGE = 9;
constexpr int ERR_OUT_OF_MEMORY = 7;
constexpr int ERR_INTERNAL = 51;

void errorTones(State& s) {
  s.platform.speaker.tone(800, 3);
  s.platform.speaker.tone(400, 3);
}

void reportFileError(State& s, std::string_view fileName, std::string_view suffix) {
  Screen& screen = s.platform.screen;
  screen.print(fileName);
  screen.print(suffix);
  screen.printLine();
}

// A save or a read the retries gave up on: why, on row 24 where the operator looks next, and
// in the device log. The trap's own texts stay as they are.
void reportFileFailure(State& s, std::string_view reason) {
  s.frame.lastFileFailure = reason;
  printAt(s, 24, 1, padTo(left(reason, Screen::COLS), Screen::COLS));
  s.platform.deviceLog(reason);
}

}  // namespace

TrapDecision trapDecision(int errorNumber, int attempt, bool gpsConfigured) {
  // Tries count from 0, so with a limit of 5 the attempts 0 to 4 ask for another run and attempt 5
  // goes on: a step that keeps failing runs six times in all.
  const TrapAction retry = attempt < SERIAL_RETRY_LIMIT ? TrapAction::RETRY : TrapAction::GO_ON;
  switch (errorNumber) {
    case ERR_DEVICE_IO:
      return {retry, false, "  I/O-glitch-", ""};
    case ERR_BUFFER_OVERFLOW:
      return {retry, false, gpsConfigured ? "" : " Comm-buffer-overflow", ""};
    case ERR_FILE_NOT_FOUND:
      return {TrapAction::GO_ON, true, "", "-NotFound"};
    case ERR_BAD_FILE_NUMBER:
      return {TrapAction::GO_ON, true, "", "-Bad#"};
    case ERR_BAD_FILE_NAME:
      return {TrapAction::GO_ON, true, "", "-BadName"};
    case ERR_INPUT_PAST_END:
      return {TrapAction::GO_ON, true, "", ""};
    case ERR_SYNTAX:
      return {TrapAction::FATAL, true, "SYNTAX-error", ""};
    // Numbers without a case above end here, so a host failure numbered by underTrap must not be
    // given a case unless the program can really carry on after it.
    default:
      return {TrapAction::FATAL, true, "", ""};
  }
}

bool generalTrap(State& s, std::string_view fileName, int errorNumber, int attempt) {
  const TrapDecision decision = trapDecision(errorNumber, attempt, isOn(s.settings.gpsPort));
  // Stored before the decision is acted on, so the number stays readable after a retry that
  // succeeds.
  s.frame.lastErrorNumber = errorNumber;
  // The notice and the file name print at the cursor, so it has to be placed before either of
  // them.
  s.platform.screen.locate(1, 60);
  if (decision.tones) errorTones(s);
  if (!decision.notice.empty()) s.platform.screen.print(decision.notice);
  if (!decision.fileSuffix.empty()) reportFileError(s, fileName, decision.fileSuffix);
  // fatalError leaves by throwing, so the return below is reached only for RETRY and GO_ON.
  if (decision.action == TrapAction::FATAL) fatalError(s, errorNumber);
  return decision.action == TrapAction::RETRY;
}

// A retry calls the whole step again from its beginning, so a step must tolerate having been
// partly done.
bool underTrap(State& s, std::string_view fileName, const std::function<void()>& step) {
  for (int attempt = 0;; ++attempt) {
    int number = 0;
    // Fresh for each attempt, so a text reported below belongs to the error that ended the step.
    std::string fileFailure;
    try {
      step();
      return true;
    } catch (const FileError& e) {
      number = e.number();
      fileFailure = e.what();
    } catch (const ZekoError& e) {
      number = e.number();
      // The device's own text says what failed, where, and what the station does about it.
      if (number == ERR_DEVICE_IO && attempt == 0) s.platform.deviceLog(e.what());
    } catch (const std::bad_alloc&) {
      number = ERR_OUT_OF_MEMORY;
    } catch (const std::out_of_range&) {
      number = ERR_SUBSCRIPT_OUT_OF_RANGE;
    } catch (const std::exception&) {
      number = ERR_INTERNAL;
    }
    // This call stands outside the try block, so the ProgramExit thrown by fatalError leaves the
    // loop instead of being caught as another failure.
    if (!generalTrap(s, fileName, number, attempt)) {
      if (!fileFailure.empty()) reportFileFailure(s, fileFailure);
      return false;
    }
  }
}

void fatalError(State& s, int errorNumber) {
  Screen& screen = s.platform.screen;
  const std::string lines[] = {
      "",
      "ZEKO error number = " + numPrint(errorNumber) + ".  Here are Variables:",
      "LM,PM:" + numPrint(s.tables.latestIndex) + numPrint(s.tables.positIndex),
      "a,I,J,K:" + numPrint(0) + numPrint(0) +
          numPrint(static_cast<double>(s.intake.srcCall.size())) + numPrint(s.intake.headerEnd),
      "X,Y,X1,Y1" + numPrint(0) + numPrint(0) + numPrint(0) + numPrint(0),
      "A$" + s.intake.tncLine,
  };
  std::string dump;
  for (const std::string& line : lines) {
    screen.printLine(line);
    dump += line + "\n";
  }
  // Logged before the prompt waits, so the dump is kept even if nobody answers.
  s.platform.fatalLog(dump);
  screen.print("Program crashed.  Sorry.  Hit RETURN to return to DOS? ");
  inputLine(s);
  throw ProgramExit{1};
}

}  // namespace zeko
