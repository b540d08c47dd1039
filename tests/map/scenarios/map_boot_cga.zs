# The same first start on the 640x200 display: map y is halved, text rows are 8 pixels, and
# the read-out, the bay and a station heard come out in their places.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
key enter enter enter enter enter
# Transmission off: nothing answers on this line, and each beacon handshake would hold the
# station for seconds.
key ctrl-x
run 3
expect-contains 1 " Rng  64 Miles"
expect-row 2 " Lat  39 18   N"
expect-contains 3 " Lon 076 12   W"
expect-pixel 314 115 11
expect-pixel 320 134 11
tnc W3ZQG>BEACON:Kent Island !3858.86N/07618.96W#Bay Bridge RELAY digi\r\n
run 0.5
expect-pixel 301 119 15
expect-contains 18 "W3ZQG"
