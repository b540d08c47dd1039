// The beacon log: the running list of beacon texts written to dated files.
#include "files/beacon_log.h"

#include "core/not_built_yet.h"

namespace zeko {

// The BLddhhmm.LOG file is written here once the beacon log is built.
void writeBeaconLog(State& s) {
  notBuiltYet(s, "beacon log", Caller::STATION);
}

}  // namespace zeko
