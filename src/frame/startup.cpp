// Start-up: the video mode, the tables and settings, the title screen, the configuration or
// the questionnaire, the first map, the channels and the TNC, in the program's order.
#include "frame/startup.h"

#include <string>

#include "commands/quit.h"
#include "console/error_trap.h"
#include "console/utilities.h"
#include "core/text.h"
#include "files/backup.h"
#include "frame/config.h"
#include "frame/main_loop.h"
#include "frame/title.h"
#include "link/tnc_link.h"
#include "map/catalogue.h"
#include "map/panel.h"
#include "map/view.h"
#include "platform/error.h"
#include "situation/situation.h"
#include "stations/tables.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

constexpr const char* SUSPENDED_LINE =
    " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***";
constexpr const char* SERIAL_FORMAT = ",N,8,1,CS0,DS0,CD0";
constexpr int SENSOR_BUFFER_BYTES = 1024;
// How long the "-NotFound" of a missing map catalogue stays on screen before the program ends.
constexpr double NO_CATALOGUE_SECONDS = 3;

// EGA if the adapter has it; else the 16-colour 640x200 mode, else its two-colour mode.
void selectVideoMode(State& s) {
  Geometry& g = s.geometry;
  Screen& screen = s.platform.screen;
  g.videoKind = "EGA";
  g.mapCentreY = 200;
  g.yScale = 1;
  g.rowScale = 1;
  try {
    screen.setMode(VideoMode::EGA_640X350);
  } catch (const ZekoError& e) {
    if (e.number() != ERR_ILLEGAL_FUNCTION) throw;
    g.videoKind = "CGA";
  }
  if (g.videoKind != "CGA") return;
  g.mapCentreY = 100;
  g.yScale = 0.5;
  g.rowScale = 0.5714286;
  try {
    screen.setMode(VideoMode::CGA_640X200_16);
  } catch (const ZekoError& e) {
    if (e.number() != ERR_ILLEGAL_FUNCTION) throw;
    g.cgaFallback = ON;
    screen.setMode(VideoMode::CGA_640X200_2);
  }
}

void ownOnLineStatus(State& s) {
  refreshTimeStamps(s);
  const std::string myCall = rtrim(s.tables.PositList[0].callsign());
  s.settings.myCall = myCall;
  s.tables.LatestList[0] =
      BeaconRecord(padTo(myCall, 9) + " " + s.frame.dayTimeStamp + " " + s.frame.entryTimeStamp +
                   "/ZEKO " + VERSION_TEXT + " on line.");
}

// Two steps: a TNC port that cannot be opened does not keep the sensor port shut.
void openChannels(State& s) {
  const Settings& set = s.settings;
  if (isOn(set.tncPresent))
    underTrap(s, COMM_FILE_NAME, [&] {
      s.channels.tnc =
          s.platform.ports.open(set.tncPortName + set.tncBaud + SERIAL_FORMAT, TNC_BUFFER_BYTES);
    });
  if (isOn(set.gpsPort) || isOn(set.wxPort) || isOn(set.dfPort))
    underTrap(s, COMM_FILE_NAME, [&] {
      s.channels.sensor = s.platform.ports.open(set.sensorPortName + set.sensorBaud + SERIAL_FORMAT,
                                                SENSOR_BUFFER_BYTES);
    });
}

}  // namespace

std::string configFileNameFrom(std::string_view commandLine) {
  std::string extension = "ZEK";
  const int slash = instr(commandLine, "/");
  // A file system that keeps trailing blanks would see "HF " for "/HF ": drop them.
  if (slash > 0) extension = rtrim(mid(commandLine, slash + 1, 3));
  return "\\CFIG214." + extension;
}

void startUpSequence(State& s) {
  Screen& screen = s.platform.screen;
  // Every table already exists with its fixed capacity as part of the state.
  screen.cls();
  s.frame.currentScreen = ScreenKind::Other;
  s.map.catalogueFileName = "MAPLIST.map";
  selectVideoMode(s);

  s.geometry.derive();
  refreshTimeStamps(s);
  showTitleScreen(s);
  s.transmit.posNextDue = s.timer() + FIRST_TX_DELAY;
  s.transmit.bcnNextDue = s.timer() + FIRST_TX_DELAY;
  printAt(s, 25, 1, SUSPENDED_LINE);

  s.geometry.msgWindowBase = s.geometry.ROW23_TOP;
  s.tables.alarmIndex = -1;
  s.tables.trackedIndex = -1;

  if (!underTrap(s, s.map.catalogueFileName, [&] { loadMapCatalogue(s); }) &&
      s.frame.lastErrorNumber == ERR_FILE_NOT_FOUND) {
    // The station cannot run without its maps: the trap has named the catalogue on row 1.
    delaySeconds(s, NO_CATALOGUE_SECONDS);
    throw ProgramExit{1};
  }
  s.settings.configFileName = configFileNameFrom(s.platform.commandLine);
  screen.box(0, s.geometry.ROW25_TOP, 639, s.geometry.ROW25_BOTTOM, 11);

  s.settings.linkKind = "TNC";
  screen.locate(22, 3);
  s.settings.sensorReadPeriod = 60;
  s.settings.sensorPosPeriod = isOn(s.settings.hfBand) ? 600 : 300;

  if (!loadConfig(s)) {
    underTrap(s, COMM_FILE_NAME, [&] { runQuestionnaire(s); });
  } else {
    underTrap(s, COMM_FILE_NAME, [&] { selectMapAndRedraw(s); });
  }

  ownOnLineStatus(s);
  s.map.homeLat = s.map.mapCentreLat;
  s.map.homeLon = s.map.mapCentreLon;
  s.map.homeRange = s.map.viewRange;

  openChannels(s);
  underTrap(s, COMM_FILE_NAME, [&] { initTnc(s, s.settings.viaPath); });
  s.transmit.startupQueriesLeft = 2;
  if (isOn(s.settings.satnavLink)) {
    underTrap(s, COMM_FILE_NAME, [&] {
      s.channels.sensor = s.platform.ports.open("COM2:600,n,8,1,cs0,ds0,cd0", TNC_BUFFER_BYTES);
    });
  }
  underTrap(s, COMM_FILE_NAME, [&] { flushTnc(s); });

  if (s.geometry.videoKind == "EGA") screen.colour(15, 0);
  if (isOn(s.tables.ownPositionUnset)) {
    printAt(s, 23, 1,
            "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.map file **");
    printAt(s, 24, 1,
            "** Use text  editor to customize these lines to your prefered area and range **");
    screen.box(0, s.geometry.ROW23_TOP, 639, s.geometry.ROW24_BOTTOM, 14);
  } else {
    underTrap(s, COMM_FILE_NAME, [&] { drawStatusBox(s); });
  }
}

void startUp(State& s) {
  startUpSequence(s);
  runMainLoop(s);
}

void runMainLoop(State& s) {
  try {
    for (;;) {
      mainLoopPass(s);
      publishSituation(s);
      pollPlatformUntil(s, mainLoopNextDue(s));
    }
  } catch (const ProgramExit& e) {
    if (e.closed) endOnClose(s);
    throw;
  }
}

}  // namespace zeko
