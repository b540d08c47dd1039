// The beacon log: the running list of beacon texts written to dated files.
#include "files/beacon_log.h"

namespace zeko {

// The BLddhhmm.LOG file is written here once the beacon log is built.
void writeBeaconLog(State&) {}

}  // namespace zeko
