// KISS frames heard per second, single core: typical position reports (a 60-byte information
// field, one repeated digipeater) as a KISS TNC sends them,
//   KissToMonitorLine  cut from the byte stream, decoded and made into monitor lines
//                      (target 1,000,000 frames/s);
//   KissTncToStation   the same through the built-in TNC with the station's settings (MRPT off),
//                      down to the bytes the station reads.
// Run:
//   cmake --build build --target bench_kiss && build/bench/bench_kiss
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devices/kiss_tnc.h"
#include "devices/memory_channel.h"
#include "headless/simulated_clock.h"

namespace zeko {
namespace {

constexpr int STREAM_FRAMES = 64;
// The TNC is read after this many frames, as the station reads it between bursts.
constexpr int FRAMES_PER_READ = 16;

// Frames from as many stations, each a 60-byte position report.
std::vector<std::string> positionReports() {
  std::vector<std::string> frames;
  for (int i = 0; i < STREAM_FRAMES; ++i) {
    UiFrame frame{
        *readAddress("ZEKO"),
        *readAddress("W3ZQ" + std::to_string(10 + i) + "-9"),
        {{"RELAY", 0, true}, {"WIDE", 0, false}},
        "@141200/3858.69N/07629.07W>089/049/Bay Bridge 146.520MHz " + std::to_string(100 + i)};
    frames.push_back(kissFrame(encodeUiFrame(frame)));
  }
  return frames;
}

std::string joined(const std::vector<std::string>& frames, std::size_t from, std::size_t count) {
  std::string stream;
  for (std::size_t i = from; i < from + count; ++i) stream += frames[i];
  return stream;
}

void KissToMonitorLine(benchmark::State& bench) {
  const std::string stream = joined(positionReports(), 0, STREAM_FRAMES);
  KissDecoder decoder;
  std::string line;
  std::size_t lines = 0;
  for (auto _ : bench) {
    decoder.feed(stream, [&](std::string_view bytes) {
      std::optional<UiFrame> frame = decodeMonitoredFrame(bytes);
      if (!frame) return;
      line.clear();
      appendMonitorLine(*frame, line);
      benchmark::DoNotOptimize(line.data());
      ++lines;
    });
  }
  if (lines != static_cast<std::size_t>(bench.iterations()) * STREAM_FRAMES) {
    bench.SkipWithError("frames lost");
  }
  bench.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void KissTncToStation(benchmark::State& bench) {
  const std::vector<std::string> frames = positionReports();
  std::vector<std::string> reads;
  for (int i = 0; i < STREAM_FRAMES; i += FRAMES_PER_READ)
    reads.push_back(joined(frames, i, FRAMES_PER_READ));
  SimulatedClock clock;
  auto link = std::make_unique<MemoryChannel>(KISS_LINK_BUFFER_BYTES);
  MemoryChannel& modem = *link;
  std::shared_ptr<TaprTnc> tnc = openKissTnc(clock, std::move(link), 2048);
  tnc->write("\x03\rEcho off\rMRPT off\rAUTOLF off\rMYCALL N0ZEK\rUN ZEKO via RELAY\rconv\r");
  tnc->read(tnc->bytesWaiting());
  std::size_t lines = 0;
  for (auto _ : bench) {
    for (const std::string& bytes : reads) {
      modem.feed(bytes);
      std::string heard = tnc->read(tnc->bytesWaiting());
      lines += static_cast<std::size_t>(std::count(heard.begin(), heard.end(), '\r'));
    }
  }
  if (lines != static_cast<std::size_t>(bench.iterations()) * STREAM_FRAMES) {
    bench.SkipWithError("frames lost");
  }
  bench.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(bench.iterations()) * STREAM_FRAMES, benchmark::Counter::kIsRate);
}

BENCHMARK(KissToMonitorLine);
BENCHMARK(KissTncToStation);

}  // namespace
}  // namespace zeko

BENCHMARK_MAIN();
