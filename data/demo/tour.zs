# The demo tour: the demo station with the built-in TNC replaying the demo traffic, watched for
# a few minutes in simulated time, then each screen in turn, each written as a picture.
boot
run 240
# Stations of the demo traffic have been heard and drawn.
expect-contains 1 "Rng  64 Miles"
snapshot 01-map-64-miles.png
key pgdn
run 5
snapshot 02-map-32-miles.png
key pgup pgup pgup
run 5
snapshot 03-map-256-miles.png
key end
run 3
key l
run 2
expect-contains 2 " LATEST BCNS time of latest receipt "
expect-contains 6 "N0ZEK"
expect-contains 6 "/ZEKO 3.06 on line."
snapshot 04-latest.png
key p
run 2
expect-contains 2 " POSITIONS!  (80 yard Dupe filter is on) "
expect-contains 7 "/"
expect-contains 8 "/"
snapshot 05-posits.png
key w
run 2
snapshot 06-when.png
key a
run 2
snapshot 07-all.png
key q
run 2
key h
run 2
snapshot 08-help-1.png
key h
run 2
snapshot 09-help-2.png
key h
run 2
snapshot 10-help-3.png
key h
run 2
snapshot 11-information.png
key space
run 3
snapshot 12-map-again.png
run 1
