// The station's whole state: one object created once at start-up with fixed capacities, made of
// one part per owner. Every operation takes it as `State&`.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "state/files_state.h"
#include "state/intake_state.h"
#include "state/map_state.h"
#include "state/sensor_state.h"
#include "state/situation_state.h"
#include "state/tables_state.h"
#include "state/transmit_state.h"

namespace zeko {

constexpr const char* VERSION_TEXT = "3.06";
constexpr double FIRST_TX_DELAY = 2;

// Switches hold -1 for on and 0 for off; any non-zero value counts as on.
constexpr int ON = -1;
constexpr int OFF = 0;
inline bool isOn(double value) {
  return value != 0;
}
// Turns a switch off when it is on (any non-zero value) and on when it is off.
template <typename Switch>
void flipSwitch(Switch& value) {
  value = isOn(value) ? OFF : ON;
}

// Chosen once at start-up from the video kind; read by all drawing code.
struct Geometry {
  std::string videoKind = "EGA";
  int mapCentreY = 200;
  double yScale = 1;
  double rowScale = 1;
  int rowHeight = 14;
  int ROW23_TOP = 22 * 14;
  int ROW24_TOP = 23 * 14;
  int ROW25_TOP = 24 * 14;
  int ROW24_BOTTOM = 24 * 14 - 1;
  int ROW25_BOTTOM = 25 * 14 - 1;
  // Base line of the incoming-message window.
  int msgWindowBase = 22 * 14;
  int cgaFallback = 0;

  // Derives rowHeight and the pixel lines from rowScale.
  void derive();
};

// The operator's settings: start values fixed at start-up, some changed by the configuration
// file and by keys.
struct Settings {
  int dupeFilterOff = 0;
  int featureRoads = ON, featureWater = ON, featureBorders = ON, featureCalls = ON,
      featureLabels = ON, featureHeadings = ON;
  int featureDim = OFF, featureMsgs = OFF, featureTint = OFF;
  int beaconsOnly = ON;
  int xmtOn = ON;
  int uplinkOn = ON;
  std::string viaPath = "RELAY";
  int showAllStations = ON;
  int hfBand = 0;
  int drOn = ON;
  int dfLinesOn = ON;
  int foregroundColour = 15;
  int backgroundColour = 0;
  int fileSavingOn = ON;
  int LIST_PAGE_LINES = 16;
  double cwSpeed = 15;
  double sensorReadPeriod = 60;
  double sensorPosPeriod = 300;
  std::string linkKind = "TNC";

  // From the configuration file or the questionnaire.
  std::string myCall;
  std::string ownCall9;   // the own callsign padded to 9
  std::string spareText;  // line 10 of the configuration file, kept as read
  int rainGauge = 0;
  int tncPresent = 0;
  int gpsPort = 0;
  int wxPort = 0;
  int dfPort = 0;
  int satnavLink = 0;
  int clockIsZulu = 0;  // the PC clock runs on UTC
  std::string tncPortName = "COM1:";
  std::string tncBaud = "9600";
  std::string sensorPortName = "COM2:";
  std::string sensorBaud = "4800";
  std::string configFileName = "\\CFIG214.ZEK";
};

// Which screen is up: the keys and the lists act on it.
enum class ScreenKind { Other, Map, Latest, Posits, When, All, Via, Help1, Help2, Help3, Info };
// The screen's name, as the program has always called it (a viewer of the station shows it).
constexpr const char* screenKindName(ScreenKind screen) {
  constexpr const char* NAMES[] = {"OTHR", "MAP",   "LATEST", "POSITS", "WHEN", "ALL",
                                   "VIA",  "HELP1", "HELP2",  "HELP3",  "INFO"};
  return NAMES[static_cast<int>(screen)];
}

// Working values of the start-up, the main loop, the key handler and the error trap. Every
// screen that clears the picture names itself in currentScreen.
struct FrameState {
  ScreenKind currentScreen = ScreenKind::Other;
  // The message window is on the screen (inMsgCount + outMsgCount rows above row 24); every
  // screen that clears the picture takes it away.
  int msgWindowShown = 0;
  std::string lastCommandKey;
  int lastErrorNumber = 0;
  // Why the last file the trap gave up on could not be read or written, as row 24 showed it.
  std::string lastFileFailure;
  int hfFactor = 1;
  // The key handler's page keys.
  double zoomFactor = 0;
  int pageStep = 0;
  // The key handler's: when the last command ended, and the panel switches it changed.
  double lastCommandTime = 0;
  int panelDirty = 0;
  int autoDisplayOn = 0;
  // Time stamps, rebuilt by every housekeeping run.
  std::string dayTimeStamp = "010000";
  std::string dayTimeStampSp = "010000 ";
  std::string entryTimeStamp = "@010000";
  int clockDay = 1, clockHour = 0, clockMinute = 0;
};

// The two serial channels: 1 the TNC, 2 the sensor. Null while not open.
struct Channels {
  std::unique_ptr<SerialChannel> tnc;     // channel 1
  std::unique_ptr<SerialChannel> sensor;  // channel 2
  // The up count of channel 1 when the TNC was last initialised; -1 before the first time.
  int tncUpCountAtInit = -1;
  // The initialisation is being sent: its own lines need no initialisation first.
  bool tncInitialising = false;
};

struct State {
  explicit State(Platform& host) : platform(host) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Platform& platform;
  Geometry geometry;
  Settings settings;
  FrameState frame;
  Tables tables;
  IntakeState intake;
  MapState map;
  TransmitState transmit;
  SensorState sensors;
  FilesState files;
  SituationState situation;
  Channels channels;

  // The clock as the program reads it: seconds since midnight with hundredths.
  double timer() { return platform.clock.seconds(); }
};

}  // namespace zeko
