// NMEA sentences: from the GPS on the sensor port, from the TNC in SPM mode, and carried in
// other stations' "$" packets.
#include "sensors/nmea.h"

#include "core/not_built_yet.h"

namespace zeko {

// The GGA, GLL and RMC decoders build the station's record here.
void decodeSentence(State& s, std::string_view, int, std::string_view) {
  notBuiltYet(s, "NMEA sentences", Caller::STATION);
}

// The VTG course and speed complete a pending fix here.
void decodeVtg(State& s, std::string_view, int, std::string_view) {
  notBuiltYet(s, "NMEA course and speed", Caller::STATION);
}

}  // namespace zeko
