// The packet road for position fixes: the sentence decoded, the fix it completes stored in
// PositList with its track point, and the station shown where it now is.
#include "road/fixes.h"

#include <string>

#include "road/reports.h"
#include "sensors/nmea.h"
#include "sensors/sensor_port.h"
#include "sensors/sentence_check.h"

namespace zeko {

namespace {

void storeFix(State& s, const StationFix& fix) {
  s.tables.positIndex = fix.positIndex;
  s.intake.newPositRecord.assign(fix.record.view());
  storeStationPosition(s, fix.record);
}

}  // namespace

void takeSentence(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey) {
  // A sentence that is garbled, marked void or carries control bytes changes nothing.
  if (!sentenceUsable(sentence, sentenceBase)) return;
  if (startsNewFix(sentence, sentenceBase))
    if (const auto waiting = pendingFix(s)) storeFix(s, *waiting);
  if (const auto fix = decodeSentence(s, sentence, sentenceBase, srcKey)) storeFix(s, *fix);
}

void takeCourse(State& s, std::string_view sentence, int sentenceBase, std::string_view srcKey) {
  if (const auto fix = decodeVtg(s, sentence, sentenceBase, srcKey)) storeFix(s, *fix);
}

void commitPendingFix(State& s) {
  if (const auto waiting = pendingFix(s)) storeFix(s, *waiting);
}

bool readGps(State& s) {
  const double start = startGpsBurst(s);
  while (gpsBurstGoesOn(s, start)) {
    // The line begins with the line feed that ended the one before it.
    const std::string line = readSensorLine(s, *s.channels.sensor);
    takeSentence(s, line, 1, s.tables.PositList[0].key());
  }
  return endGpsBurst(s);
}

}  // namespace zeko
