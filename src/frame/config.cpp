// The configuration file (23 lines, CR LF) and the start-up questionnaire that stands in for
// it on the first run; Alt-C saves or deletes the file.
#include "frame/config.h"

#include <algorithm>
#include <string>

#include "console/error_trap.h"
#include "console/utilities.h"
#include "core/text.h"
#include "core/text_file.h"
#include "map/cursor.h"
#include "map/view.h"
#include "platform/error.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// The most a configuration file may hold: a few dozen short lines fit in a fraction of it.

constexpr const char* CONFIG_PREFIX = "\\CFIG214.";
// Alt-S: the smallest sensor read period and position period accepted, and the position period
// a weather station always gets.
constexpr double SENSOR_MIN_READ = 4;
constexpr double SENSOR_MIN_POS = 20;
constexpr double WX_POS_PERIOD = 720;

// A question in the boxed prompt and the operator's answer, without the blanks around it (a
// blank typed before a callsign would otherwise end up in the own record's key).
std::string ask(State& s, const std::string& question) {
  openPrompt(s);
  s.platform.screen.print(question);
  return trim(inputLine(s));
}

std::string askWithMark(State& s, const std::string& question) {
  return ask(s, question + "? ");
}

// A switch read from the file: its whole value where it has one, and any other non-zero number
// (a fraction, a huge value) simply on.
int switchFrom(double value) {
  if (value == 0 || value != value) return OFF;
  if (value > -1e9 && value < 1e9 && static_cast<int>(value) != 0) return static_cast<int>(value);
  return ON;
}

}  // namespace

bool loadConfig(State& s) {
  const std::string& name = s.settings.configFileName;
  std::string contents;
  if (!underTrap(s, name, [&] { contents = s.platform.files.read(name, CONFIG_BYTES_MOST); }))
    return false;
  TextFileReader file(std::move(contents));
  Settings& set = s.settings;
  MapState& map = s.map;
  // A file that ends early leaves the remaining settings as they were. One that ends before it
  // names the callsign and the TNC (an empty or cut file) would leave a station without either,
  // deaf and silent, so start-up asks the questions as for a file that cannot be read.
  bool tncLinesRead = false;
  const auto readSettings = [&] {
    StationRecord own(file.lineInput());
    own.setReceivedText(s.frame.dayTimeStamp);
    s.tables.PositList[0] = own;
    set.ownCall9 = own.callsign();
    set.tncPortName = file.inputField();
    set.linkKind = file.inputField();
    set.tncPresent = switchFrom(file.inputNumber());
    set.tncBaud = file.inputField();
    tncLinesRead = true;
    set.satnavLink = switchFrom(file.inputNumber());
    map.mapCentreLat = file.inputNumber();
    map.mapCentreLon = file.inputNumber();
    map.viewRange = file.inputNumber();
    set.spareText = file.inputField();
    set.viaPath = file.lineInput();
    file.inputField();
    set.hfBand = switchFrom(file.inputNumber());
    set.gpsPort = switchFrom(file.inputNumber());
    set.sensorPortName = file.inputField();
    set.sensorBaud = file.inputField();
    set.wxPort = switchFrom(file.inputNumber());
    set.dfPort = switchFrom(file.inputNumber());
    set.rainGauge = switchFrom(file.inputNumber());
    set.sensorReadPeriod = file.inputNumber();
    set.sensorPosPeriod = file.inputNumber();
    file.inputNumber();
    set.clockIsZulu = switchFrom(file.inputNumber());
  };
  return underTrap(s, name, readSettings) || tncLinesRead;
}

void setPositPeriods(State& s) {
  Settings& set = s.settings;
  openPrompt(s);
  s.platform.screen.print("Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" +
                          numText(set.sensorReadPeriod) + ") ");
  s.platform.screen.locate(23, 68);
  std::string answer = inputLine(s);
  if (!answer.empty()) set.sensorReadPeriod = std::max(readNumber(answer), SENSOR_MIN_READ);
  if (isOn(set.wxPort)) {
    set.sensorPosPeriod = WX_POS_PERIOD;
  } else {
    openPrompt(s);
    s.platform.screen.print("Enter transmit period for your POSIT packet in secs (" +
                            numText(set.sensorPosPeriod) + ") ");
    s.platform.screen.locate(23, 61);
    answer = inputLine(s);
    if (!answer.empty()) set.sensorPosPeriod = std::max(readNumber(answer), SENSOR_MIN_POS);
  }
  closePrompt(s);
}

void runQuestionnaire(State& s) {
  Settings& set = s.settings;
  std::string call = ask(s, "Enter your  CALLSIGN or USERID ?  ");
  if (call.size() < 3) call = "NOCALL";
  set.ownCall9 = padTo(upper(call), 9);

  set.tncBaud = "9600";
  set.linkKind = "TNC";
  set.tncPortName = "COM1:";
  set.sensorPortName = "COM2:";

  const std::string tnc = askWithMark(s, "COM(1), COM(2), or (N)one for TNC (1)");
  if (upper(tnc) != "N") {
    set.tncPresent = ON;
    if (tnc == "2") set.tncPortName = "COM2:";
    const std::string baud = askWithMark(s, "TNC baud rate (9600)");
    if (!baud.empty()) set.tncBaud = baud;
    const std::string band = askWithMark(s, "Band HF or VHF (VHF)");
    if (upper(left(band, 1)) == "H") set.hfBand = ON;
  } else {
    set.tncPresent = OFF;
    set.tncPortName = "NONE";
    set.xmtOn = OFF;
  }

  const std::string sensor = askWithMark(s, "COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)");
  if (sensor == "1" || sensor == "2") {
    set.sensorPortName = sensor == "1" ? "COM1:" : "COM2:";
    if (set.sensorPortName == set.tncPortName) {
      // On the line below the answer, where it stays while the next question is asked.
      printAt(s, 24, 1, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
    } else {
      const std::string kind = upper(askWithMark(
          s, "(W)eather station, (D)opplerDF or (G)PS/LORAN connected to " + set.sensorPortName));
      if (kind == "W") {
        set.wxPort = ON;
        set.sensorBaud = "2400";
        set.sensorReadPeriod = 20;
        set.rainGauge = upper(askWithMark(s, "RainGuage connected (Y/N) (N)")) == "Y" ? ON : OFF;
      } else if (kind == "D") {
        set.dfPort = ON;
        set.sensorBaud = "2400";
        set.sensorReadPeriod = 10;
      } else {
        set.gpsPort = ON;
        const std::string baud = askWithMark(s, " NMEA-0183 baudrate (4800)");
        set.sensorBaud = baud.empty() ? "4800" : baud;
      }
      setPositPeriods(s);
    }
  } else {
    set.sensorPortName = "NONE";
  }

  if (upper(askWithMark(s, "PC clock running on (Z)ulu or (L)ocal (L)")) == "Z")
    set.clockIsZulu = ON;

  s.frame.currentScreen = ScreenKind::Map;
  updateCursor(s);
  s.tables.PositList[0] =
      StationRecord(set.ownCall9 + " " + s.frame.dayTimeStampSp + s.frame.entryTimeStamp +
                    "/0000.00N/00000.00W/Default Posit");
  s.tables.ownPositionUnset = ON;
  selectMapAndRedraw(s);
  s.tables.hookedIndex = 0;
  s.platform.screen.locate(25, 1);
}

void askConfigExtension(State& s) {
  const Geometry& g = s.geometry;
  printAt(s, 24, 1, " You may specify a 3 char extension to your CFIG filename so that when you");
  printAt(s, 25, 1, " invoke ZEKO from DOS, you can use a /XXX switch to choose your CFIG file.");
  s.platform.screen.box(0, g.ROW24_TOP, 639, g.ROW25_BOTTOM, 14);
  std::string answer = ask(s, "Enter your CFIG extension (ie, GPS,MOB,WX,HF,VHF, etc) (ZEK)");
  if (answer.empty()) {
    s.settings.configFileName = std::string(CONFIG_PREFIX) + "ZEK";
  } else {
    if (answer[0] == '/') answer.erase(0, 1);
    // The blanks that pad a short extension are dropped, so the saved file is the one the
    // shorter command-line switch selects.
    s.settings.configFileName = CONFIG_PREFIX + rtrim(padTo(answer, 3));
  }
  closePrompt(s);
}

std::string configFileText(State& s) {
  const Settings& set = s.settings;
  const MapState& map = s.map;
  const std::string lines[] = {
      rtrim(s.tables.PositList[0].text()),
      set.tncPortName,
      set.linkKind,
      numPrint(set.tncPresent),
      set.tncBaud,
      numPrint(set.satnavLink),
      numPrint(map.mapCentreLat),
      numPrint(map.mapCentreLon),
      numPrint(map.viewRange),
      set.spareText,
      set.viaPath,
      "",
      numPrint(set.hfBand),
      numPrint(set.gpsPort),
      set.sensorPortName,
      set.sensorBaud,
      numPrint(set.wxPort),
      numPrint(set.dfPort),
      numPrint(set.rainGauge),
      numPrint(set.sensorReadPeriod),
      numPrint(set.sensorPosPeriod),
      numPrint(0),
      numPrint(set.clockIsZulu),
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void saveConfig(State& s) {
  s.tables.positIndex = 0;
  const StationFields own = unpackStationRecord(s.tables, 0);
  s.map.cursorLat = own.stationLat;
  s.map.cursorLon = own.stationLon;
  s.frame.currentScreen = ScreenKind::Map;
  askConfigExtension(s);
  printAt(s, 23, 1, "Saving Configuration to " + s.settings.configFileName + "...");
  const std::string& name = s.settings.configFileName;
  if (underTrap(s, name, [&] { s.platform.files.write(name, configFileText(s)); }))
    s.platform.screen.print("  DONE!");
}

void configMenu(State& s) {
  openPrompt(s);
  s.platform.screen.print("Save configuration file or Delete it (S or D)? _");
  const std::string key = waitKey(s);
  if (key == "S") {
    saveConfig(s);
  } else if (key == "D") {
    const std::string& name = s.settings.configFileName;
    underTrap(s, name, [&] { s.platform.files.remove(name); });
    s.settings.ownCall9.clear();
    openPrompt(s);
    s.platform.screen.print(s.settings.configFileName +
                            " has been deleted.  Quit and RESTART program to reconfigure.");
  }
}

}  // namespace zeko
