// Arbitrary bytes heard from the TNC, as the fuzz target and the replay of its corpus feed
// them to a station: the first byte chooses the station's switches and how the rest arrives.
#pragma once

#include <string_view>

#include "support/test_station.h"

namespace zeko {

// Bits of the first byte: 0 beaconsOnly, 1 VIEW mode, 2 SPM mode, 3 the LATEST screen (else the
// map), 4 tables filled to one entry below capacity (with the alarm and tracking set), 5-7 the
// size of the pieces the other bytes arrive in on channel 1 (1 to 225 bytes). After each piece
// the packets are read when the main loop would read them; then line ends follow until nothing
// is left in the line buffer.
void hearAirInput(TestStation& station, std::string_view input);

}  // namespace zeko
