# Beacons heard while a boxed prompt is open wait on the line; when the prompt closes they are
# all taken in one burst, not one per later packet.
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
key alt-c
run 0.5
tnc N3QZP>BEACON:Univ radio club station\r\n
tnc K3BBB>BEACON:Second club station\r\n
tnc W3CCC>BEACON:Third club station\r\n
run 5
key esc
run 1
key l
run 0.5
expect-row 7 "N3QZP     141200 Univ radio club station"
expect-row 8 "K3BBB     141200 Second club station"
expect-row 9 "W3CCC     141200 Third club station"
