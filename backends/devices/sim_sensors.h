// Simulated sensors for COM2:, for the demo and for trying the sensor readers without hardware:
// a GPS driving a loop of roads in the demo area, a weather station whose readings drift, and
// a Doppler direction finder hearing a transmitter on a slowly turning bearing, with noise.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "devices/demo_traffic.h"
#include "devices/memory_channel.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace zeko {

// A device that sends a report every `everyHundredths` at the pace of its line
// (`bytesPerSecond`); what the receive buffer cannot hold is lost, as on an overrun serial
// port. It takes no commands: what the station writes to it is dropped.
class PacedSensor : public SerialChannel {
 public:
  PacedSensor(Clock& clock, int bufferBytes, int bytesPerSecond, std::int64_t everyHundredths);

  int bytesWaiting() override;
  std::string read(int n) override;
  void write(std::string_view) override {}

 protected:
  // The report sent at the given running time (hundredths since the device was made).
  virtual std::string report(std::int64_t atHundredths) = 0;

 private:
  void deliver();

  RunningTime time_;
  std::size_t capacity_;
  int bytesPerSecond_;
  std::int64_t every_;
  std::int64_t nextReportAt_ = 0;
  std::string sending_;  // the report on the line now
  std::int64_t sendingSince_ = 0;
  std::size_t sentOfReport_ = 0;
  ByteQueue received_;
};

// A GPS receiver at 4800 baud: RMC, GGA and VTG once a second, driving a loop of roads around
// Annapolis at road speed. Sentence times are UTC, `zuluOffsetHours` behind the clock.
class SimulatedGps : public PacedSensor {
 public:
  SimulatedGps(Clock& clock, int bufferBytes, int zuluOffsetHours);

 protected:
  std::string report(std::int64_t atHundredths) override;

 private:
  Clock& clock_;
  int zuluOffsetHours_;
};

// A weather station at 2400 baud: a 15-character line every 3 seconds, its wind, temperature
// and rain changing slowly.
class SimulatedWeather : public PacedSensor {
 public:
  SimulatedWeather(Clock& clock, int bufferBytes, std::uint32_t seed = 1);

 protected:
  std::string report(std::int64_t atHundredths) override;

 private:
  std::minstd_rand random_;
};

// A Doppler unit at 2400 baud: ten readings a second around a bearing that swings slowly
// between east and south, one in five of them off by a step or two.
class SimulatedDf : public PacedSensor {
 public:
  SimulatedDf(Clock& clock, int bufferBytes, std::uint32_t seed = 1);

 protected:
  std::string report(std::int64_t atHundredths) override;

 private:
  std::minstd_rand random_;
};

// The position of the simulated GPS after `seconds` of driving: degrees (north and west
// positive), course in degrees and speed in knots.
struct RoutePoint {
  double lat = 0;
  double lon = 0;
  double course = 0;
  double knots = 0;
};
RoutePoint simulatedRoute(double seconds);

// "sim-gps", "sim-wx" or "sim-df" as its device; null for any other name.
std::unique_ptr<SerialChannel> openSimulatedSensor(std::string_view kind, Clock& clock,
                                                   int bufferBytes, int zuluOffsetHours = 0);

}  // namespace zeko
