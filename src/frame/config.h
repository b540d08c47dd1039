// The configuration file and the start-up questionnaire.
#pragma once

#include <cstddef>
#include <string>

#include "state/state.h"

namespace zeko {

// The most a configuration file can be: a few hundred bytes of settings, with room to spare.
constexpr std::size_t CONFIG_BYTES_MOST = 64 * 1024;

// Reads the configuration file named by configFileName. False when it could not be read at all
// or ended before it named the callsign and the TNC (then start-up asks the questions); a file
// that ends later still counts as read, keeping the settings it did not reach.
bool loadConfig(State& s);
// Asks the operator for the callsign, ports, speeds and band.
void runQuestionnaire(State& s);
// Alt-C: save the configuration or delete the file.
void configMenu(State& s);
void saveConfig(State& s);
void askConfigExtension(State& s);
// The 23 lines of the configuration file for the current settings.
std::string configFileText(State& s);
// Alt-S: the sensor refresh period and the position period with a sensor.
void setPositPeriods(State& s);

}  // namespace zeko
