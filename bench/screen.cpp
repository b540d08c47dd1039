// What a map redraw costs the screen: 1000 vector segments, 60 station symbols (circle and
// fill) with their 12-character labels, and the two together after a clear screen.
// Run: cmake --build build --target bench_screen && ./build/bench/bench_screen
#include "platform/screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/font.h"

namespace zeko {
namespace {

struct Point {
  int x, y;
};

// A fixed random walk over (and a little past) the map area, as a coastline file gives it.
std::vector<Point> mapVectors() {
  std::vector<Point> points;
  std::uint32_t seed = 12345;
  auto next = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  Point p{320, 200};
  for (int i = 0; i <= 1000; ++i) {
    points.push_back(p);
    p.x = std::clamp(p.x + next(41) - 20, -40, 680);
    p.y = std::clamp(p.y + next(31) - 15, -30, 330);
  }
  return points;
}

void drawVectors(Screen& screen, const std::vector<Point>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    screen.line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, 10);
  }
}

void drawStations(Screen& screen) {
  for (int i = 0; i < 60; ++i) {
    const int x = 40 + (i % 10) * 60;
    const int y = 60 + (i / 10) * 45;
    screen.circle(x, y, 8, 12);
    screen.paint(x, y, 12, 12);
    screen.locate(y / 14 + 2, x / 8 + 1);
    screen.colour(15, 0);
    screen.print("W3ABC-15    ");
  }
}

Screen& benchScreen() {
  static Screen screen = [] {
    Screen s;
    loadScreenFonts(s);
    return s;
  }();
  return screen;
}

void BM_MapVectors(benchmark::State& state) {
  Screen& screen = benchScreen();
  const auto points = mapVectors();
  for (auto _ : state) {
    drawVectors(screen, points);
    benchmark::DoNotOptimize(screen.pixels());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MapVectors)->Unit(benchmark::kMicrosecond);

void BM_StationsAndLabels(benchmark::State& state) {
  Screen& screen = benchScreen();
  for (auto _ : state) {
    screen.cls();
    drawStations(screen);
    benchmark::DoNotOptimize(screen.pixels());
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_StationsAndLabels)->Unit(benchmark::kMicrosecond);

void BM_MapRedraw(benchmark::State& state) {
  Screen& screen = benchScreen();
  const auto points = mapVectors();
  for (auto _ : state) {
    screen.cls();
    drawVectors(screen, points);
    drawStations(screen);
    benchmark::DoNotOptimize(screen.pixels());
  }
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeko

BENCHMARK_MAIN();
