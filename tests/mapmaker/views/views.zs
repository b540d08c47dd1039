# The bundled maps around the demo home (Annapolis, the view the demo starts with) at every
# range from 8 to 256 miles, as pictures to look at: run with the bundled maps as the data
# directory and the demo configuration in the root directory (tests/mapmaker/views/run.cmake).
clock 1996-09-14 12:00:00.00
boot
# Transmission off: the pictures are of the maps, not of the transmit timers.
key ctrl-x
run 3
expect-contains 1 "Rng  64 Miles"
snapshot view-064-miles.png
key pgdn
run 2
snapshot view-032-miles.png
key pgdn
run 2
snapshot view-016-miles.png
key pgdn
run 2
expect-contains 1 "Rng   8 Miles"
snapshot view-008-miles.png
key pgup pgup pgup pgup
run 2
snapshot view-128-miles.png
key pgup
run 2
expect-contains 1 "Rng 256 Miles"
snapshot view-256-miles.png
quit
