// The keyboard command dispatcher: one key per main-loop pass, looked up in the single-key,
// control-key and extended-key tables, with the page keys and the tidying after every command.
#include "frame/keys.h"

#include <array>
#include <cmath>
#include <string>

#include "commands/help_pages.h"
#include "commands/hooking.h"
#include "commands/object_editor.h"
#include "commands/quit.h"
#include "console/utilities.h"
#include "core/text.h"
#include "files/backup.h"
#include "files/track_history.h"
#include "frame/config.h"
#include "frame/main_loop.h"
#include "map/cursor.h"
#include "map/overlays.h"
#include "map/panel.h"
#include "map/plot.h"
#include "map/view.h"
#include "platform/keyboard.h"
#include "sensors/direction_finder.h"
#include "sensors/weather.h"
#include "stations/lists.h"
#include "stations/objects.h"
#include "stations/ordering.h"
#include "stations/tables.h"
#include "transmit/beacon_text.h"
#include "transmit/messages.h"
#include "transmit/path_query.h"
#include "transmit/scheduler.h"
#include "transmit/terminal.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

using Action = void (*)(State&);

struct Binding {
  char key;
  Action action;
};

void flipOnPanel(State& s, int& value) {
  flipSwitch(value);
  s.frame.panelDirty = ON;
}

// The arrow keys move the map cursor by degrees scaled to the view.
void nudgeCursor(State& s, double north, double west) {
  const double scale = s.map.cursorScale;
  moveCursor(s, north / scale, west / scale);
}

// Up and Down move the map cursor; on LATEST and POSITS they also move the list cursor, and
// the map cursor is not drawn over the list.
void upOrDown(State& s, double north, int rows) {
  if (showsListCursor(s)) {
    s.map.cursorLat += north / s.map.cursorScale;
    moveListCursor(s, rows);
  } else {
    nudgeCursor(s, north, 0);
  }
}

void enterKey(State& s) {
  const ScreenKind screen = s.frame.currentScreen;
  if (screen == ScreenKind::Map)
    hookAtCursor(s);
  else if (screen == ScreenKind::Latest)
    latestCommands(s, listCursorLine(s));
  else if (screen == ScreenKind::Posits)
    positCommands(s, listCursorLine(s));
}

// Ins moves the hooked station to the cursor; while the own station still has its default
// position, Ins without a hook places the own station, whatever was viewed or hooked before.
void insertKey(State& s) {
  Tables& t = s.tables;
  if (!isOn(t.hooked) && !isOn(s.tables.ownPositionUnset)) return;
  updateCursor(s);
  t.positIndex = isOn(t.hooked) ? t.hookedIndex : 0;
  if (t.positIndex >= 0) editStation(s);
}

const std::array SINGLE_KEYS = {
    Binding{'A',
            [](State& s) {
              if (s.settings.linkKind != "TNC") return;
              showAll(s);
              drawStatusBox(s);
            }},
    Binding{'B', showBeaconText},
    Binding{'C', drawStatusBox},
    Binding{'D', toggleDeadReckoning},
    Binding{'E', eraseOutgoing},
    Binding{'F', showLatest},
    // The grid square shows the tracked station first, if any.
    Binding{'G', showGridSquare},
    Binding{'H', showHelpPage},
    Binding{'?', showHelpPage},
    Binding{'I', showInformationPage},
    Binding{'J', [](State& s) { showJustSymbol(s, askObjectType(s)); }},
    Binding{'K', killIncoming},
    Binding{'L', showLatest},
    Binding{'M',
            [](State& s) {
              runMessagePass(s);
              showMessageWindow(s);
              s.frame.lastCommandKey.clear();
            }},
    Binding{'N', showNonStdTncs},
    Binding{'O', orderLists},
    Binding{'P', showPosits},
    Binding{'Q', quitDialogue},
    Binding{'R', drawRangeRings},
    Binding{'S', sendMessage},
    Binding{'T', runTransmitCycle},
    Binding{'U', unhook},
    Binding{'W', showWhen},
    Binding{'X', toggleDfLines},
    Binding{' ', showWholeMap},
    Binding{'#', showMarkedOnly},
    Binding{'+', [](State& s) { cycleStation(s, 1); }},
    Binding{'-', [](State& s) { cycleStation(s, -1); }},
    Binding{'8', [](State& s) { nudgeCursor(s, 20, 0); }},
    Binding{'2', [](State& s) { nudgeCursor(s, -20, 0); }},
    Binding{'4', [](State& s) { nudgeCursor(s, 0, 20); }},
    Binding{'6', [](State& s) { nudgeCursor(s, 0, -20); }},
    Binding{'7', showOtherMap},
    Binding{'1', showDefaultView},
    // Control keys.
    Binding{1, toggleAutoDisplay},
    Binding{2,
            [](State& s) {
              if (enterBeamHeading(s)) restartPositionReports(s, BEAM_POS_PERIOD);
              plotAllStations(s);
            }},
    Binding{3, [](State& s) { flipOnPanel(s, s.transmit.cwIdOn); }},
    Binding{6, fixOwnPosition},
    Binding{7, [](State& s) { flipOnPanel(s, s.settings.fileSavingOn); }},
    Binding{8, [](State& s) { flipOnPanel(s, s.settings.hfBand); }},
    Binding{9, [](State& s) { initTnc(s, s.settings.viaPath); }},
    Binding{12, reloadBackup},
    Binding{14, toggleNetcon},
    Binding{15, [](State& s) { flipOnPanel(s, s.settings.beaconsOnly); }},
    Binding{16, sendPing},
    Binding{17, queryNet},
    Binding{19, saveBackupNamed},
    Binding{20,
            [](State& s) {
              s.transmit.terminalEntryText = "Entering CMD: mode...";
              talkTo(s);
            }},
    Binding{21, toggleUplink},
    Binding{22, changeViaPath},
    Binding{23, sendWxQuery},
    Binding{24, toggleXmt},
};

// Extended keys by scan code, after upper-casing (which is why some other keys share a
// code with a binding: Ctrl-Left acts as Del, Ctrl-Right as Shift-F1, Ctrl-End as Shift-F2,
// Shift-F3 as Ctrl-PgDn).
const std::array EXTENDED_KEYS = {
    Binding{scan::UP, [](State& s) { upOrDown(s, 5, -1); }},
    Binding{scan::DOWN, [](State& s) { upOrDown(s, -5, 1); }},
    Binding{scan::LEFT, [](State& s) { nudgeCursor(s, 0, 5); }},
    Binding{scan::RIGHT, [](State& s) { nudgeCursor(s, 0, -5); }},
    Binding{scan::INS, insertKey},
    Binding{scan::DEL, deleteHookedStation},
    Binding{scan::END, showHomeView},
    Binding{scan::ALT_A, addObjectAtCursor},
    Binding{scan::ALT_B, editBeaconText},
    Binding{scan::ALT_C, configMenu},
    Binding{scan::ALT_D,
            [](State& s) {
              addObjectAtTyped(s);
              s.frame.lastCommandKey.clear();
            }},
    Binding{scan::ALT_E,
            [](State& s) {
              enterWxManually(s);
              showWxLine(s, 0);
            }},
    Binding{scan::ALT_F, runFeaturesMenu},
    Binding{scan::ALT_K,
            [](State& s) {
              killOldBeacons(s);
              showLatest(s);
            }},
    Binding{scan::ALT_L, reloadDefaultBackup},
    Binding{scan::ALT_M, toggleMapBorders},
    Binding{scan::ALT_P,
            [](State& s) {
              flipSwitch(s.settings.dupeFilterOff);
              showPosits(s);
            }},
    Binding{scan::ALT_R,
            [](State& s) {
              if (replayTracks(s)) housekeeping(s);
            }},
    Binding{scan::ALT_S, setPositPeriods},
    Binding{scan::ALT_V, viewMode},
    Binding{scan::ALT_W, nextWeatherStation},
    Binding{scan::ALT_Z, zeroMemory},
    Binding{scan::SHIFT_F1, setWideAlias},
    Binding{static_cast<char>(scan::SHIFT_F1 + 1),
            [](State& s) {
              s.sensors.spmOn = ON;
              s.frame.panelDirty = ON;
            }},
    Binding{scan::F3, smallerMapBorders},
    Binding{scan::F4, largerMapBorders},
};

template <std::size_t N>
void runBinding(State& s, const std::array<Binding, N>& table, char key) {
  for (const Binding& binding : table) {
    if (binding.key == key) {
      binding.action(s);
      return;
    }
  }
}

// PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn and Home page a list or zoom the map.
void pageKeys(State& s, char& extendedKey) {
  double factor = 0;
  switch (static_cast<unsigned char>(extendedKey)) {
    case static_cast<unsigned char>(scan::PGUP):
      factor = 2;
      s.frame.pageStep = -16;
      break;
    case static_cast<unsigned char>(scan::PGDN):
      factor = 0.5;
      s.frame.pageStep = 16;
      break;
    case static_cast<unsigned char>(scan::CTRL_PGUP):
      factor = 8;
      break;
    case 'V':  // Ctrl-PgDn (118) after upper-casing
      factor = 0.125;
      break;
    case static_cast<unsigned char>(scan::HOME):
      factor = 1;
      break;
    default:
      return;
  }
  s.frame.zoomFactor = factor;
  if (showsPagedList(s)) {
    pageList(s, s.frame.pageStep);
  } else {
    s.map.viewRange *= factor;
    recentreOnCursor(s);
  }
  extendedKey = 0;
}

// The auto-display list is empty in this station: keys always come from the keyboard.
std::string nextKey(State& s) {
  return s.platform.keyboard.inkey();
}

}  // namespace

void toggleAutoDisplay(State& s) {
  s.frame.lastCommandTime = s.timer() + 3;
  s.platform.screen.cls();
  flipSwitch(s.frame.autoDisplayOn);
  printAt(s, 23, 2,
          isOn(s.frame.autoDisplayOn) ? "AUTO-DISPLAY enabled.  Use ctrl-A to cancel."
                                      : "AUTO-Display option disabled..  Enter new command.");
  drawStatusBox(s);
}

void handleKey(State& s) {
  std::string key = nextKey(s);
  if (std::fabs(s.timer() - s.frame.lastCommandTime) > 0.1 && isOn(s.map.readoutPending))
    updateCursor(s);
  if (key.empty()) return;
  s.intake.viewOn = OFF;
  if (key == "\r") enterKey(s);
  key = upper(key);
  s.frame.lastCommandKey = key;
  if (key.size() == 1) {
    runBinding(s, SINGLE_KEYS, key[0]);
  } else if (key.size() == 2) {
    char extendedKey = key[1];
    s.frame.zoomFactor = 0;
    pageKeys(s, extendedKey);
    if (extendedKey != 0) runBinding(s, EXTENDED_KEYS, extendedKey);
  }
  s.frame.lastCommandTime = s.timer();
  if (isOn(s.transmit.netconOn)) showNetconCaution(s);
  if (s.frame.currentScreen != ScreenKind::Map) {
    s.tables.hooked = OFF;
    s.settings.showAllStations = ON;
  }
  if (isOn(s.frame.panelDirty)) drawStatusBox(s);
}

}  // namespace zeko
