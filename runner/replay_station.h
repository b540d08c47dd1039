// A station replaying a recording as fast as it takes it, without a window or a script: the
// whole station's reading of a recording, for the tools and the benchmarks. COM1: is the
// replay (or, without a recording, an in-memory line), COM2: has nothing attached.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "devices/session_recording.h"
#include "devices/session_replay.h"
#include "headless/headless_platform.h"
#include "headless/replay_pace.h"
#include "headless/seeded_random.h"
#include "host/disk_files.h"
#include "state/state.h"

namespace zeko {

class ReplayStation {
 public:
  // `dataDirectory` holds the maps (MAPLIST.map), `rootDirectory` the configuration file.
  ReplayStation(const ParsedRecording* recording, const std::string& dataDirectory,
                const std::string& rootDirectory);
  ReplayStation(const ReplayStation&) = delete;
  ReplayStation& operator=(const ReplayStation&) = delete;

  // The station's start-up (maps, configuration, COM1: opened, the TNC set up).
  void startUp();
  // The main loop until every line of the recording has been heard, `afterPass` called
  // after each pass.
  void runToEnd(const std::function<void(State&)>& afterPass = {});

  State& state() { return *state_; }
  Screen& screen() { return headless_.screen; }
  HostSerialPorts& ports() { return ports_; }
  SessionReplay* replay() { return replay_.get(); }

 private:
  // No window and no keys: the replay's pump does the rest; the run ends once every line has
  // been heard.
  class EndPump : public EventPump {
   public:
    explicit EndPump(std::unique_ptr<SessionReplay>& replay) : replay_(replay) {}
    void poll() override;

   private:
    std::unique_ptr<SessionReplay>& replay_;
    std::uint64_t polls_ = 0;
  };

  SimulatedClock clock_;
  DiskFiles files_;
  SeededRandom random_;
  HostSerialPorts ports_;
  HeadlessPlatform headless_;
  std::unique_ptr<SessionReplay> replay_;
  ReplayPace pace_{ReplayPace::MAX};
  EndPump end_;
  ReplayPump pump_;
  Platform platform_;
  std::unique_ptr<State> state_;
};

}  // namespace zeko
