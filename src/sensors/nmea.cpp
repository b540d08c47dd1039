// NMEA sentences: from the GPS on the sensor port, from the TNC in SPM mode, and carried in
// other stations' "$" packets.
#include "sensors/nmea.h"

namespace zeko {

// The GGA, GLL and RMC decoders build the station's record here.
void decodeSentence(State&, std::string_view, int, std::string_view) {}

// The VTG course and speed complete a pending fix here.
void decodeVtg(State&, std::string_view, int, std::string_view) {}

}  // namespace zeko
