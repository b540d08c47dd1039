// A full redraw of the map screen into the framebuffer: one map of 1000 vector records and 99
// place names, 60 stations with symbols, callsign labels, heading vectors and dead reckoning,
// the scale bar, cursor and read-out. Target: at most 100 µs median on one core. The picture is
// checked against the one the redraw made before it was tuned.
//
//   cmake --build build --target bench_map_redraw && build/bench/bench_map_redraw
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text.h"
#include "decode/grid.h"
#include "headless/headless_platform.h"
#include "headless/seeded_random.h"
#include "host/font.h"
#include "host/png.h"
#include "map/map_file.h"
#include "map/view.h"
#include "platform/error.h"
#include "state/state.h"

namespace zeko {
namespace {

constexpr double LAT = 39, LON = 76, RANGE = 64, SCALE = 2000;

// No files: the map is already in memory.
class NoFiles : public Files {
 public:
  std::string read(std::string_view, std::size_t) override { throw ZekoError(ERR_FILE_NOT_FOUND); }
  bool exists(std::string_view) override { return false; }
  void write(std::string_view, std::string_view) override {}
  void append(std::string_view, std::string_view) override {}
  void remove(std::string_view) override {}
  void renameFile(std::string_view, std::string_view) override {}
  std::vector<std::string> list(std::string_view) override { return {}; }
};

class ClockPump : public EventPump {
 public:
  explicit ClockPump(SimulatedClock& clock) : clock_(clock) {}
  void poll() override { clock_.advance(1); }

 private:
  SimulatedClock& clock_;
};

// A fixed pseudo-random sequence, so every run draws the same picture.
class Sequence {
 public:
  int next(int range) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<std::uint32_t>(range));
  }

 private:
  std::uint32_t seed_ = 20261222;
};

// 20 polylines wandering over the view in four colours (999 records and the closing marker),
// then 99 place names.
std::string mapText(Sequence& random) {
  std::string text = numText(LAT) + "\n" + numText(LON) + "\n" + numText(SCALE) + "\n0\n0\n0\n0\n";
  text += "Benchmark map\n";
  const int colours[] = {11, 6, 12, 7};
  int x = 0, y = 0;
  for (int record = 0; record < MAX_MAP_POINTS - 1; ++record) {
    if (record % 50 == 0) {
      text += "0,0," + std::to_string(colours[record / 50 % 4]) + "\n";
      x = random.next(8000) - 4000;
      y = random.next(4400) - 2600;
      continue;
    }
    x = std::clamp(x + random.next(301) - 150, -4300, 4300);
    y = std::clamp(y + random.next(301) - 150, -2600, 1900);
    text += std::to_string(x == 0 ? 1 : x) + "," + std::to_string(y) + "\n";
  }
  text += "0,-1,0\n";
  for (int j = 1; j <= 99; ++j) {
    text += "Place " + std::to_string(j) + "," + numText(LAT - 1.3 + random.next(2300) / 1000.0) +
            "," + numText(LON - 2.7 + random.next(5400) / 1000.0) + ",128\n";
  }
  return text;
}

// Moving stations reported an hour ago, with course and speed, spread over the view.
void addStations(State& s, Sequence& random) {
  const char symbols[] = ">'~[#=-_o/";
  Tables& t = s.tables;
  for (int i = 1; i <= POSIT_CAPACITY; ++i) {
    const double lat = LAT - 1.2 + random.next(2200) / 1000.0;
    const double lon = LON - 2.5 + random.next(5000) / 1000.0;
    const std::string course = right("00" + std::to_string(1 + random.next(359)), 3);
    const std::string speed = right("00" + std::to_string(5 + random.next(55)), 3);
    const LatLonText text = formatLatLon(lat, lon);
    t.PositList[static_cast<std::size_t>(i)] =
        padTo("W3B" + std::to_string(i), 9) + " 141100 @141100/" + text.latitude + "/" +
        text.longitude + std::string(1, symbols[i % 10]) + course + "/" + speed + " benchmark";
  }
  t.positCount = POSIT_CAPACITY;
}

// The picture the plain redraw made before it was tuned: framebuffer and text grid.
constexpr std::uint64_t REFERENCE_PICTURE = 0x1f7ac4bfa66b4186ULL;

std::uint64_t pictureChecksum(const Screen& screen) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](unsigned value) {
    hash ^= value;
    hash *= 0x100000001b3ULL;
  };
  const std::uint8_t* pixels = screen.pixels();
  for (int i = 0; i < Screen::WIDTH * screen.height(); ++i) add(pixels[i]);
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int col = 1; col <= Screen::COLS; ++col) {
      add(screen.charAt(row, col));
      add(static_cast<unsigned>(screen.foregroundAt(row, col) * 16 +
                                screen.backgroundAt(row, col)));
    }
  }
  return hash;
}

void BM_MapRedraw(benchmark::State& state) {
  NoFiles files;
  SeededRandom seeded;
  SimulatedClock clock;
  clock.set({2026, 12, 14}, 12 * 3600 * 100);
  HostSerialPorts ports("mem", "mem");
  HeadlessPlatform host(clock, files, seeded, ports, true, true);
  loadScreenFonts(host.screen);
  ClockPump pump(clock);
  Platform platform = host.bind(pump, "");
  State s(platform);

  Sequence random;
  MapState& m = s.map;
  m.catalogue[1] = {"BENCH.map", LAT, LON, 300};
  m.mapCount = 1;
  MapSlot& slot = m.slots[0];
  parseMapFile(mapText(random), 1, slot);
  slot.slotMapName = "BENCH.map";
  m.nextLoadSlot = 1;
  m.mapCentreLat = LAT;
  m.mapCentreLon = LON;
  m.viewRange = RANGE;
  addStations(s, random);

  selectMapAndRedraw(s);
  if (std::getenv("ZEKO_BENCH_SNAPSHOT")) writePng(host.screen, std::getenv("ZEKO_BENCH_SNAPSHOT"));
  for (auto _ : state) {
    selectMapAndRedraw(s);
    benchmark::DoNotOptimize(host.screen.pixels());
  }
  const std::uint64_t picture = pictureChecksum(host.screen);
  if (picture != REFERENCE_PICTURE) {
    char message[80];
    std::snprintf(message, sizeof message, "picture %016llx differs from the reference",
                  static_cast<unsigned long long>(picture));
    state.SkipWithError(message);
  }
  state.counters["vectors"] = slot.slotPointCount;
  state.counters["labels"] = slot.slotLabelCount;
  state.counters["stations"] = s.tables.positCount;
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zeko

BENCHMARK_MAIN();
