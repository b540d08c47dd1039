// The report decoders: the information field of an accepted packet becomes the StationRecord
// of a position or object report. Only a few separators at fixed places are checked; the
// digits are kept as heard.
#include "decode/reports.h"

#include <algorithm>
#include <string_view>

#include "core/text.h"
#include "decode/grid.h"

namespace zeko {

namespace {

constexpr int OBJECT_REPORTER_COLUMN = 75;
constexpr int OBJECT_LINE_PADDING = 48;

// The record of a position report: srcKey, the receive time and the parts, cut and padded to
// the record.
template <typename... Texts>
StationRecord buildRecord(const State& s, const Texts&... parts) {
  return StationRecord(StationRecord::FromParts{}, s.intake.srcKey, s.frame.dayTimeStampSp,
                       parts...);
}

}  // namespace

std::optional<PositionReport> decodeTimeStamped(State& s) {
  IntakeState& in = s.intake;
  if (in.infoType != "@" && in.infoType != "*" && in.infoType != "z") return std::nullopt;
  if (midView(in.tncLine, in.headerEnd + 8, 1) != "/" ||
      midView(in.tncLine, in.headerEnd + 17, 1) != "/")
    return std::nullopt;
  // Course and speed present: the comment follows them.
  in.commentOffset = midView(in.tncLine, in.headerEnd + 31, 1) == "/" ? 36 : 28;
  return PositionReport{buildRecord(s, in.infoText), midView(in.infoText, 1, 7)};
}

std::optional<PositionReport> decodeFixedPosition(State& s) {
  IntakeState& in = s.intake;
  const int bang = instr(in.tncLine, "!", 7);
  // Without a "!" there is no report, whatever stands where its "." and "/" would be.
  if (bang == 0) return std::nullopt;
  if (midView(in.tncLine, bang + 9, 1) != "/" || midView(in.tncLine, bang + 5, 1) != ".")
    return std::nullopt;
  // With text before the "!", the whole field is the comment.
  in.commentOffset = bang - 1 == in.headerEnd ? 21 : in.headerEnd - bang + 2;
  in.headerEnd = bang - 1;
  return PositionReport{buildRecord(s, "!******/", midView(in.tncLine, bang + 1)), {}};
}

std::optional<PositionReport> decodeGridSquare(State& s) {
  IntakeState& in = s.intake;
  if (in.infoType != "[") return std::nullopt;
  const bool sixCharacters = midView(in.tncLine, in.headerEnd + 8, 1) == "]";
  const bool fourCharacters = midView(in.tncLine, in.headerEnd + 6, 1) == "]";
  if (!sixCharacters && !fourCharacters) return std::nullopt;
  in.commentOffset = fourCharacters ? 7 : 9;
  const GridPosition grid = gridToPosition(in.gridPositions, in.tncLine, in.headerEnd, in.srcCall9);
  return PositionReport{buildRecord(s, "!******", grid.latLonText.view(), grid.note), {}};
}

void rewriteObject(State& s) {
  IntakeState& in = s.intake;
  const int sourceLength = static_cast<int>(in.srcCall.size());
  in.srcKey.assign(midView(in.tncLine, in.headerEnd + 1, 9)).append(" ");
  // From the ">" after the real source up to and including the header's ":".
  const std::string_view path =
      midView(in.tncLine, sourceLength + 1, std::max(0, in.headerEnd - sourceLength));
  const std::string_view report = midView(in.tncLine, in.headerEnd + 10);
  // The object's key, the path, the report and the padding, written into a line of blanks.
  std::string& line = in.rewrittenLine;
  const std::size_t keyLength = in.srcKey.size();
  line.assign(keyLength + path.size() + report.size() + OBJECT_LINE_PADDING, ' ');
  copyShortText(line.data(), in.srcKey.view().data(), keyLength);
  copyShortText(line.data() + keyLength, path.data(), path.size());
  copyShortText(line.data() + keyLength + path.size(), report.data(), report.size());
  // The comment of an object line longer than a record names who reported it.
  if (static_cast<int>(line.size()) > StationRecord::RECORD_WIDTH)
    setMid(line, OBJECT_REPORTER_COLUMN,
           ShortText<5>("<").append(lastCharacters(in.srcCall, 3)).append(">"));
  in.headerEnd = static_cast<int>(in.srcKey.size() + path.size());
  in.tncLine.swap(line);
}

}  // namespace zeko
