// Track history: the track memory written to dated files, and the replay of tracks.
#include "files/track_history.h"

#include <optional>

#include "console/utilities.h"
#include "core/text.h"
#include "core/text_file.h"
#include "files/file_lines.h"
#include "files/listing.h"
#include "map/plot.h"
#include "map/view.h"
#include "platform/error.h"
#include "platform/keyboard.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr double REPLAY_SLOW_SECONDS = 0.4;
constexpr double REPLAY_FAST_SECONDS = 0.04;
constexpr int REPLAY_LINE_WIDTH = 79;
// The most a replayed history may hold: thousands of files joined end to end.
constexpr std::size_t REPLAY_BYTES_MOST = 64 << 20;

constexpr DatedLog TRACK_HISTORY{"TRACK-HISTORY", "TK", ".HST", restartTrackMemory};

// Where the replayed lines come from: a history file, or the track memory from entry 1.
class ReplaySource {
 public:
  explicit ReplaySource(const Tables& t) : tables_(&t) {}
  ReplaySource(const Tables& t, std::string text)
      : tables_(&t), file_(std::in_place, std::move(text), LineEnds::CR_LF_RECORDS) {}

  bool fromFile() const { return file_.has_value(); }
  // The next line, or nothing when the source is used up.
  std::optional<std::string> next() {
    if (file_) {
      if (file_->atEnd()) return std::nullopt;
      // An older file may hold control bytes heard on the air: shown as the station stores them.
      return markedControls(file_->lineInput());
    }
    if (index_ > tables_->trackCount) return std::nullopt;
    return tables_->TrackMemory[static_cast<std::size_t>(index_)].trimmedText();
  }
  // After a line: a file runs while lines are left; the memory moves on unless paused.
  bool running(bool paused) {
    if (file_) return !file_->atEnd();
    if (!paused) ++index_;
    return index_ <= tables_->trackCount;
  }

 private:
  const Tables* tables_;
  std::optional<TextFileReader> file_;
  int index_ = 1;  // replayIndex
};

void drawReplayBanners(State& s) {
  const Geometry& g = s.geometry;
  Screen& screen = s.platform.screen;
  // As wide as the pause notice it replaces.
  printAt(s, 1, 51, padTo(" **** REPLAYING TRACKS *** ", 29));
  screen.box(404, 0, 639, g.rowHeight - 1, 11);
  printAt(s, 24, 1,
          " *** REPLAY COMMANDS: PgUp/Dn, HOME, Calls, Slow, Fast, Pause(SPACE), Quit *** ");
  screen.box(0, g.ROW24_TOP, 639, g.ROW24_BOTTOM, 14);
}

// The zoom keys a replay takes: PgUp and PgDn by 2, Ctrl-PgUp and Ctrl-PgDn by 8, Home
// redraws centred on the station. 0 for any other key.
double replayZoomFactor(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return 0;
  switch (key[1]) {
    case scan::PGUP:
      return 2;
    case scan::PGDN:
      return 0.5;
    case scan::CTRL_PGUP:
      return 8;
    case 'V':  // Ctrl-PgDn (118) after upper-casing
      return 0.125;
    case scan::HOME:
      return 1;
    default:
      return 0;
  }
}

// The history file chosen on the listing page, or nothing after "FILE ERROR!". The first line
// of a file is passed over, as it always has been, so a file's first report is not replayed.
std::optional<ReplaySource> openHistoryFile(State& s) {
  Screen& screen = s.platform.screen;
  screen.cls();
  s.frame.currentScreen = ScreenKind::Other;
  screen.printLine("Track history files are automatically saved when ever a system save (ctrl-S)");
  screen.printLine("is performed, or periodically whenever 100 position reports have been logged.");
  screen.printLine("Track history files are named TKddhhmm.HST where ddhhmm is the day, hour and");
  screen.printLine("minute that the file was saved. If several files result from one event, they");
  screen.printLine("can be concatenated together using any editor and renamed for easy recall.");
  screen.printLine();
  screen.printLine("The following TRACK HISTORY files are in this directory:");
  screen.printLine();
  showFileListing(s, "*.hst");
  openPrompt(s);
  screen.print("Enter Filename desired ");
  std::string name = inputLine(s);
  if (instr(name, ".", 2) == 0) name += ".HST";
  selectMapAndRedraw(s);
  try {
    ReplaySource source(s.tables, s.platform.files.read(name, REPLAY_BYTES_MOST));
    if (source.next()) return source;
  } catch (const ZekoError&) {
  }
  openPrompt(s);
  screen.print("FILE ERROR!");
  return std::nullopt;
}

}  // namespace

void writeTrackHistory(State& s) {
  Tables& t = s.tables;
  if (t.trackCount == 0) return;
  s.frame.lastFileFailure.clear();
  if (!writeDatedLog(s, TRACK_HISTORY, t.TrackMemory, t.trackCount)) {
    // A history the disk refused stays in memory for the next write to try again.
    const std::string name = datedLogName(s, TRACK_HISTORY);
    const std::string why =
        s.frame.lastFileFailure.empty() ? name + " not written" : s.frame.lastFileFailure;
    const std::string kept = " - " + std::to_string(t.trackCount) + " track points kept";
    printAt(s, 24, 1,
            padTo(left(why, Screen::COLS - static_cast<int>(kept.size())) + kept, Screen::COLS));
    s.platform.deviceLog(name + " not written: the track memory keeps its " +
                         std::to_string(t.trackCount) + " points for the next write");
    return;
  }
  endDatedLog(s, TRACK_HISTORY);
}

void addTrackPoint(State& s, const StationRecord& record) {
  // The history write restarts the memory from the current positions.
  if (trackMemoryFull(s.tables)) writeTrackHistory(s);
  // A history the disk refused keeps the memory full: the new point has no room.
  if (trackMemoryFull(s.tables)) return;
  appendTrack(s, record);
}

bool replayTracks(State& s) {
  Screen& screen = s.platform.screen;
  openPrompt(s);
  screen.print("REPLAY from track history (F)ile or from (M)emory? _");
  std::optional<ReplaySource> source;
  if (waitKey(s) == "F") {
    source = openHistoryFile(s);
    if (!source) return false;
  } else {
    source.emplace(s.tables);
    if (s.frame.currentScreen != ScreenKind::Map) selectMapAndRedraw(s);
  }
  openPrompt(s);
  screen.print("Enter one unit callsign, or RETURN to see all ");
  const std::string filter = upper(inputLine(s));
  closePrompt(s);
  drawReplayBanners(s);

  bool running = source->fromFile() || s.tables.trackCount > 0;
  bool paused = false;
  double delay = REPLAY_SLOW_SECONDS;
  std::optional<std::string> line;
  std::string lastKey;
  while (running) {
    if (paused)
      printAt(s, 1, 51, " PAUSE!  Hit (P) to continue ");
    else
      line = source->next();
    if (line && line->starts_with(filter)) {
      printAt(s, 25, 1, padTo(*line, REPLAY_LINE_WIDTH));
      StationFields fields = unpackFields(StationRecord(*line), ON);
      // Dead reckoning goes off, so the replayed reports draw no course lines to erase.
      s.settings.drOn = OFF;
      plotStationFields(s, fields);
      if (fields.stationLat != 0 || fields.stationLon != 0) {
        const ScreenPoint at = toScreen(s, fields.stationLat, fields.stationLon);
        screen.circle(at.x, at.y, 3, 11);
      }
      const std::string key = upper(s.platform.keyboard.inkey());
      if (!key.empty()) {
        s.map.cursorLat = fields.stationLat;
        s.map.cursorLon = fields.stationLon;
        if (const double factor = replayZoomFactor(key); factor != 0) {
          s.map.viewRange *= factor;
          recentreOnCursor(s);
        }
        if (key == "C") flipSwitch(s.settings.featureCalls);
        if (key == "F") delay = REPLAY_FAST_SECONDS;
        if (key == "S") delay = REPLAY_SLOW_SECONDS;
        if (key == "P" || key == " ") paused = !paused;
        drawReplayBanners(s);
        lastKey = key;
      }
      delaySeconds(s, delay);
    }
    running = source->running(paused) && lastKey != "Q";
  }
  printAt(s, 24, 1, spaces(80));
  screen.box(0, s.geometry.ROW24_TOP, 639, s.geometry.ROW24_BOTTOM, s.settings.backgroundColour);
  return true;
}

}  // namespace zeko
