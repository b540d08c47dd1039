# The map screen after the first start with the bundled maps: the cursor read-out, the track
# memory, the timers line, the coastline of the bay, and a station heard drawn with
# its symbol and callsign.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# Transmission off: nothing answers on this line, and each beacon handshake would hold the
# station for seconds.
key ctrl-x
run 3
expect-contains 1 " Rng  64 Miles"
expect-row 2 " Lat  39 18   N"
expect-contains 3 " Lon 076 12   W"
expect-contains 1 "At 1200  ToGo:B"
# The first start's hint covers the scale bar; the track memory figure stays beside it.
expect-contains 25 "*****  Hit H for Help..."
expect-contains 25 "Track Memory is 0 % full."
expect-contains 4 "(shift)arrows, NumLok off and"
# The Chesapeake shore and a state border.
expect-pixel 314 229 11
expect-pixel 320 268 11
expect-pixel 309 134 6
# A digipeater on Kent Island, a fixed site heard just now: a white star and its callsign.
tnc W3ZQG>BEACON:Kent Island !3858.86N/07618.96W#Bay Bridge RELAY digi\r\n
run 0.5
expect-pixel 301 244 15
expect-contains 18 "W3ZQG"
