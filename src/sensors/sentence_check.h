// Whether an NMEA sentence may be used at all, before any field of it is read: a receiver's
// own word that its fix is void, a checksum that does not match, or bytes no receiver sends
// keep the sentence out of the own position.
#pragma once

#include <string_view>

namespace zeko {

// The sentence after position `sentenceBase` of `sentence` (its "$" is the character after
// it): false when a control byte or the mark of one stands in it, when it ends in a "*" and two
// hexadecimal digits that are not its checksum (sentences without one, from LORAN and older
// receivers, pass), or when it is an RMC fix whose status is V (void).
bool sentenceUsable(std::string_view sentence, int sentenceBase);

}  // namespace zeko
